// EnvironmentValue: an environment variable set to another value, or unset, for the life of the
// object; the value it had comes back when the object goes.
//
// Tests change the environment through setEnvironment. A QtTest program runs a watchdog thread
// that reads the environment under Qt's lock while a test function starts and ends; a plain
// setenv on the main thread at that moment can pull the table from under it. The QtTest main
// therefore points setEnvironment at Qt's own setter, which takes that lock.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qel::test {

// Sets the variable to `value`, or unsets it when value is nullptr.
using EnvironmentSetter = void (*)(const char* name, const char* value);

inline EnvironmentSetter& environmentSetter() {
    static EnvironmentSetter setter = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    return setter;
}

inline void setEnvironment(const char* name, const char* value) {
    environmentSetter()(name, value);
}

class EnvironmentValue {
public:
    // value nullptr: the variable is unset.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setEnvironment(name, value);
    }
    ~EnvironmentValue() { setEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace qel::test
