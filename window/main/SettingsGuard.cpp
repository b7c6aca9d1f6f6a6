#include "window/main/SettingsGuard.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <utility>

#include "core/SettingsFile.h"

using namespace rastrel;

SettingsGuard::SettingsGuard()
{
    // The folder QSettings takes its user files from; there, the folder of
    // the application "Rastrel", its file and the lock file Qt opens beside
    // it on every save, and the organisation's file it reads too.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return;
    const std::string base = QFile::encodeName(folder).toStdString();
    bool keepAway = false;
    const std::pair<const char *, SettingsPath> paths[] = {
        {"/Rastrel", SettingsPath::Folder},
        {"/Rastrel/Rastrel.conf", SettingsPath::File},
        {"/Rastrel/Rastrel.conf.lock", SettingsPath::File},
        {"/Rastrel.conf", SettingsPath::File},
    };
    for (const auto &[name, expected] : paths) {
        const SettingsFileGuard guard = GuardSettingsFile(base + name, kMaxSettingsFileBytes, expected);
        if (!guard.message.empty())
            messages_.push_back(guard.message);
        keepAway = keepAway || guard.leftInPlace;
    }
    if (!keepAway)
        return;
    // Nothing can be made under a device, should no scratch folder be had.
    scratch_ = std::make_unique<QTemporaryDir>();
    const QString elsewhere = scratch_->isValid() ? scratch_->path() : QStringLiteral("/dev/null");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, elsewhere);
}
