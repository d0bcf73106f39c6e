// The profile kept by QSettings as an INI file: ~/.config/<organization>/<application>.conf
// (XDG_CONFIG_HOME respected), one INI group per profile section.
#pragma once

#include <memory>

#include <QString>

#include "platform/base/Profile.h"

namespace qm {

std::shared_ptr<ProfileStore> MakeSettingsProfileStore(const QString& organization, const QString& application);

// The file the store of organization/application reads and writes.
QString SettingsProfilePath(const QString& organization, const QString& application);

} // namespace qm
