// SettingsGuard: the user's settings files looked at before any QSettings opens them.
#pragma once
// Made once at the window's start, before anything reads the settings, and
// kept for the run. A settings file that is not a small regular file (a
// pipe, a device, a folder, a huge file, or a link to one) is moved aside;
// where that fails, this run's settings go to a scratch folder of their own,
// removed when the guard goes, so the file is neither read nor written.

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

class SettingsGuard {
public:
    SettingsGuard();

    // One line for each settings file found unusable, for the user.
    const std::vector<std::string> &Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    std::unique_ptr<QTemporaryDir> scratch_;
};
