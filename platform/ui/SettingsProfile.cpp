/*
 * Keeps profile values in a per-user QSettings store behind the ProfileStore interface. The path
 * function builds its QSettings from the same arguments as the store, so it names the file the
 * store uses.
 */
#include "platform/ui/SettingsProfile.h"

#include <QSettings>

namespace qm {
namespace {

class SettingsProfileStore final : public ProfileStore {
public:
    SettingsProfileStore(const QString& organization, const QString& application)
        : m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application)
    {}

    bool Read(const CString& section, const CString& entry, CString& value) const override
    {
        const QString key = Key(section, entry);
        // Asking this first keeps a missing entry apart from one stored as empty text; value is
        // left untouched when the entry is missing.
        if (!m_settings.contains(key))
            return false;
        value = CString(m_settings.value(key).toString().toUtf8().constData());
        return true;
    }

    bool Write(const CString& section, const CString& entry, const CString& value) override
    {
        // Every value is written as text; integers read back through their decimal form.
        m_settings.setValue(Key(section, entry), QString::fromUtf8(value.GetString()));
        // Writes to disk now, so that the status read next covers this write and not just the
        // change in memory.
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

private:
    static QString Key(const CString& section, const CString& entry)
    {
        // The slash makes the section a QSettings group: "Window" and "Left" give "Window/Left".
        return QString::fromUtf8(section.GetString()) + QLatin1Char('/') + QString::fromUtf8(entry.GetString());
    }

    mutable QSettings m_settings;
};

} // namespace

std::shared_ptr<ProfileStore> MakeSettingsProfileStore(const QString& organization, const QString& application)
{
    return std::make_shared<SettingsProfileStore>(organization, application);
}

QString SettingsProfilePath(const QString& organization, const QString& application)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application).fileName();
}

} // namespace qm
