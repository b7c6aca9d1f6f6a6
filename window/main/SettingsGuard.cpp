#include "window/main/SettingsGuard.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "core/SettingsFile.h"

using namespace rastrel;

SettingsGuard::SettingsGuard()
{
    // The folder QSettings takes its user files from, and the two it reads
    // there for the organisation and application "Rastrel".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return;
    const std::string base = QFile::encodeName(folder).toStdString();
    bool keepAway = false;
    for (const char *name : {"/Rastrel/Rastrel.conf", "/Rastrel.conf"}) {
        const SettingsFileGuard guard = GuardSettingsFile(base + name);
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
