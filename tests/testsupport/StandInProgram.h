// StandInProgram: a shell script under the name of a program the system starts (xdg-open,
// xdg-mime), in a folder of its own that PATH alone names for the life of the object, so the
// code under test starts the stand-in instead of the desktop's own program.
#pragma once

#include "tests/testsupport/EnvironmentValue.h"
#include "tests/testsupport/FreshDatabase.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace qel::test {

class StandInProgram {
public:
    // `script`: the lines after "#!/bin/sh" (in them, "$0" is the stand-in's own path). An empty
    // script writes no program: PATH then names a folder without it, as on a desktop that lacks it.
    StandInProgram(const std::string& name, const std::string& script)
        : program_(folder_.path() / name), path_("PATH", folder_.path().c_str()) {
        if (script.empty())
            return;
        std::ofstream(program_) << "#!/bin/sh\n" << script << '\n';
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }

    // The stand-in's path (whether or not it was written).
    const std::filesystem::path& program() const { return program_; }

private:
    // In this order: PATH names the folder once it exists.
    TempFolder folder_;
    std::filesystem::path program_;
    EnvironmentValue path_;
};

} // namespace qel::test
