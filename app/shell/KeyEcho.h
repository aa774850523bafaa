// KeyEcho: when a field may answer a key's release on the status line (an amount echoed with its
// thousands separators, the line cleared). Only the release of the key last pressed in that same
// field answers, and only while nothing else has been written on the status line since that press
// (the press's own rule aside). So a release whose press went elsewhere, such as the Enter that
// answered a box or the Alt of an Alt+S that saved, and a press that ran a command never write
// over the refusal or notice the user has to read: that stays until the user types again.
#pragma once

#include <cstdint>

class QKeyEvent;
class QObject;

namespace qel {

class KeyEcho {
public:
    // A key pressed in `field`, once the field's own rules for the press have run.
    void pressed(const QObject* field, const QKeyEvent& key);
    // A key released in `field`: true when the field may answer it.
    bool released(const QObject* field, const QKeyEvent& key);

private:
    const QObject* field_ = nullptr;
    int key_ = 0;
    std::uint64_t writes_ = 0; // statusLineWrites() after the press
};

} // namespace qel
