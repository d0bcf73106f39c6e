// A grid core with a recording owner, and helpers that set tables up the way the program does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"

namespace qm::datatable::testing {

class RecordingOwner : public IDataTableOwner {
public:
    void OnTableNotify(UINT code, UINT controlId) override
    {
        codes.push_back(code);
        lastControlId = controlId;
        if (handler)
            handler(code);
    }
    std::vector<UINT> codes;
    UINT lastControlId = 0;
    std::function<void(UINT)> handler;
};

struct ColumnDef {
    const char* name;
    int type;
    WORD attributes;
    int maxLength; // 0: none given
    const char* format = nullptr;
};

class TableFixture : public ::testing::Test {
protected:
    TableFixture() : core(&owner, 197), table(&core) {}

    LONG Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return table.SendTableMessage(message, wParam, lParam);
    }
    LONG SendText(UINT message, WPARAM wParam, const char* text)
    {
        return Send(message, wParam, reinterpret_cast<LPARAM>(text));
    }

    // The common set-up followed by the given columns (column 0 is the key column).
    void Define(const std::vector<ColumnDef>& columns)
    {
        Send(DTBM_SETCOLCOUNT, columns.size() + 1);
        Send(DTBM_SETCOLWIDTH, DT_ROW_HEADER_COL, 10);
        Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
        Send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
        SendText(DTBM_SETOPTIONTEXT, 0, "-1");
        SendText(DTBM_SETCOLTITLE, 0, "Position");
        SendText(DTBM_SETCOLNAME, 0, "POSITION");
        for (size_t i = 0; i < columns.size(); ++i) {
            const WPARAM c = i + 1;
            Send(DTBM_SETCOLTYPE, c, columns[i].type);
            if (columns[i].format)
                SendText(DTBM_SETCOLFORMAT, c, columns[i].format);
            Send(DTBM_SETCOLATTR, c, columns[i].attributes);
            if (columns[i].maxLength)
                Send(DTBM_SETCOLMAXLEN, c, columns[i].maxLength);
            SendText(DTBM_SETCOLTITLE, c, columns[i].name);
            SendText(DTBM_SETCOLNAME, c, columns[i].name);
        }
    }

    // Appends a row cell by cell as the Time Table's row writer does and answers the answer of
    // its last cell; texts[i] goes to column i + 1.
    LONG AddRowCells(LONG key, const std::vector<std::string>& texts)
    {
        Send(DTBM_SETCURCELL, 0, DT_NO_WINDOW);
        const LONG row = Send(DTBM_ADDROW, 0, 0);
        Send(DTBM_SETCURCELL, 0, row);
        LONG answer = Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key));
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty())
                continue; // leaves a cell of another type alone
            Send(DTBM_SETCURCELL, i + 1, Send(DTBM_GETCURROW));
            answer = SendText(DTBM_SETCELLVALUE, 0, texts[i].c_str());
        }
        return answer;
    }

    std::string CellTextAt(LONG row, WPARAM column)
    {
        char buffer[1024] = {};
        if (Send(DTBM_SETCURCELL, column, row) != 0 ||
            Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer)) != 0)
            return "<unreadable>";
        return buffer;
    }

    LONG KeyAt(LONG row)
    {
        LONG key = -1;
        if (Send(DTBM_SETCURCELL, 0, row) != 0 || Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key)) != 0)
            return -1;
        return key;
    }

    std::vector<LONG> Keys()
    {
        std::vector<LONG> keys;
        for (LONG r = 0; r < Send(DTBM_GETROWCOUNT); ++r)
            keys.push_back(KeyAt(r));
        return keys;
    }

    RecordingOwner owner;
    CDataTableCore core;
    CDataTable table;
};

} // namespace qm::datatable::testing
