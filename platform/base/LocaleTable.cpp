/*
 * Looks up locale items and [intl] integers in one process-wide table that is replaced by
 * assignment.
 */
#include "platform/base/LocaleTable.h"

#include <atomic>

const std::string* CLocaleTable::Find(LCTYPE type) const
{
    // Set strips the same flag, so an item is found with or without it.
    const auto it = m_items.find(type & ~LOCALE_NOUSEROVERRIDE);
    return it == m_items.end() ? nullptr : &it->second;
}

const int* CLocaleTable::FindIntl(const CString& key) const
{
    // win.ini keys are not case-sensitive.
    for (const auto& [name, value] : m_intl)
        if (qm::CompareNoCase(name, key.str()) == 0)
            return &value;
    return nullptr;
}

namespace qm {
namespace {
CLocaleTable& Table()
{
    static CLocaleTable table;
    return table;
}

std::atomic<unsigned> g_generation{1};
} // namespace

const CLocaleTable& CurrentLocaleTable() { return Table(); }

void SetCurrentLocaleTable(const CLocaleTable& table)
{
    // The items change before the number does; pointers from an earlier Find must not be used
    // after this.
    Table() = table;
    ++g_generation;
}

unsigned LocaleTableGeneration() { return g_generation.load(); }
} // namespace qm
