#!/usr/bin/env python3
"""Writes the stored document files of the current format into current/ and current/errors/.

Every byte is laid down here from the file layout, independently of the program's own writer, so
that a mistake the reader and the writer share shows up as a difference with these files. Run it
again only when the layout itself changes, and check the new bytes by hand.
"""
import os
import struct

HEADER_SIZE = 3072
ENTRY_SIZE = 128
RECORD_SIZE = 256
EXTRA_SIZE = 384
ACCOUNTING_SIZE = 64
COLUMNS = 22

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "current")


class Block:
    """A fixed-size block of zero bytes, filled field by field in one byte order."""

    def __init__(self, size, big_endian=False):
        self.b = bytearray(size)
        self.order = ">" if big_endian else "<"

    def put(self, fmt, offset, *values):
        struct.pack_into(self.order + fmt, self.b, offset, *values)

    def text(self, offset, width, value):
        raw = value.encode("latin-1")
        assert len(raw) <= width
        self.b[offset:offset + len(raw)] = raw

    def framed(self, version=1):
        self.put("H", 0, len(self.b))
        self.put("B", 2, version)
        return self


# ---- the header of a new document ----

# Widths, alignments, positions and print widths by document column 0 (START_DATE) to 21 (ID).
WIDTHS = [33, 29, 33, 29, 24, 24, 32, 32, 32, 32, 32, 24, 10, 140, 32, 32, 32, 32, 32, 32, 32, 32]
DATA_ALIGN = [0x80 if c in (6, 7) else 0x40 if c == 12 else 0 for c in range(COLUMNS)]
HEADER_ALIGN = [0x100 if c <= 3 or 6 <= c <= 12 else 0 for c in range(COLUMNS)]
POSITIONS = list(range(1, 12)) + [19, 20, 22] + list(range(12, 19)) + [21]
PRINT_WIDTHS = [10 if c <= 3 else 13 if c in (4, 5) else 6 if c == 12 else 999 if c == 13 else 14
                for c in range(COLUMNS)]


def new_document_header(entry_counts=(0,) * 10, records=0, big_endian=False):
    h = Block(HEADER_SIZE, big_endian)
    h.text(0, 2, "QK")
    h.put("B", 4, 1 if big_endian else 2)
    h.text(5, 6, "2.5.1")
    h.put("H", 12, HEADER_SIZE)
    h.put("B", 14, 1)
    for k, count in enumerate(entry_counts):
        h.put("i", 56 + 4 * k, count)
    h.put("I", 96, records)
    h.put("I", 100, 0)
    h.put("3B", 104, 1, 1, 1)        # sort levels ascending
    h.put("B", 120, 1)               # header-click sorting
    h.put("B", 125, 1)               # show state: normal
    h.put("H", 184, 1)               # the two grid view words of a document without a grid
    h.put("H", 186, 1)
    h.put("B", 230, 1)               # rounding mode
    h.put("B", 232, 5)               # custom rounding step
    for c in range(COLUMNS):
        h.put("h", 238 + 2 * c, WIDTHS[c])
        h.put("H", 328 + 2 * c, DATA_ALIGN[c])
        h.put("H", 388 + 2 * c, HEADER_ALIGN[c])
        h.put("B", 1408 + c, POSITIONS[c])
        h.put("B", 1438 + c, 1)      # exported
        h.put("B", 1475 + c, 1)      # printed
        h.put("h", 2578 + 2 * c, PRINT_WIDTHS[c])
    h.put("6B", 1468, 1, 1, 1, 1, 0, 0)
    h.put("B", 1474, 1)              # notes on the next line
    h.put("5B", 1505, 1, 0, 1, 1, 1)  # totals, blank line, column names, page header, all records
    h.put("i", 1512, 100)
    h.put("i", 1516, 400)
    h.text(1521, 32, "Courier New")
    h.put("B", 2638, 1)              # new records take the defined defaults
    h.put("B", 2682, 1)              # one accounting block
    return h


def accounting_block(enabled=0, employee=(0, 0, 0), message_set="", pending=(), computer="", company="",
                     big_endian=False):
    a = Block(ACCOUNTING_SIZE, big_endian).framed()
    a.put("B", 4, enabled)
    a.put("3B", 5, *employee)
    a.text(8, 25, message_set)
    a.put("I", 36, len(pending))
    a.put("H", 40, len(computer))
    a.put("H", 42, len(company))
    out = bytes(a.b)
    for record_id in pending:
        field = Block(37)
        field.text(0, 36, record_id)
        out += bytes(field.b)
    return out + computer.encode("latin-1") + company.encode("latin-1")


def entry(name, rate_units, slot, active=1, in_accounting=0, entity=0, list_id="", big_endian=False,
          rate_amount=None):
    e = Block(ENTRY_SIZE, big_endian).framed()
    e.put("I", 4, len(name))
    if big_endian:
        e.put("d", 8, rate_amount)
    else:
        e.put("q", 8, rate_units)
    e.put("H", 16, slot)
    e.put("B", 40, active)
    e.put("B", 41, in_accounting)
    e.put("B", 42, entity)
    e.text(43, 36, list_id)
    return bytes(e.b) + name.encode("latin-1")


def record(start, elapsed, paused, indexes, mark, rate_units, expense_units, notes, record_id, version=1,
           notes_length=None, big_endian=False, rate_amount=None, expense_amount=None, foreign=(0, 0, 0),
           skip=0):
    r = Block(RECORD_SIZE, big_endian).framed(version)
    r.put("6h", 4, *start)
    r.put("i", 16, elapsed)
    r.put("i", 20, paused)
    r.put("I", 24, len(notes) if notes_length is None else notes_length)
    r.put("10h", 28, *indexes)
    r.put("B", 48, mark)
    if big_endian:
        r.put("d", 52, rate_amount)
        r.put("d", 60, expense_amount)
        r.put("3i", 76, *foreign)
        r.put("B", 88, skip)
    else:
        r.put("q", 52, rate_units)
        r.put("q", 60, expense_units)
    r.text(194, 36, record_id)
    return bytes(r.b) + notes.encode("latin-1")


def write(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


ID1 = "6F9619FF-8B86-D011-B42D-00C04FC964F1"
ID2 = "6F9619FF-8B86-D011-B42D-00C04FC964F2"
ID3 = "6F9619FF-8B86-D011-B42D-00C04FC964F3"
NO_RATE = -10000


def records_file(record_version=1, notes_length=None, cut=0):
    """Three job-list entries and three records, with a pending export."""
    counts = [2, 0, 1, 0, 0, 0, 0, 0, 0, 0]
    h = new_document_header(counts, records=3)
    h.put("3B", 110, 1, 1, 0)        # two sort levels used ...
    h.put("3H", 114, 1, 9, 0)        # ... by start date, then client
    h.put("3B", 104, 1, 0, 1)        # the second one descending
    h.put("B", 188, 2)               # totals of the marked records
    h.put("B", 212, 1)               # expenses count toward the charge budget
    h.put("B", 213, 1)               # budget shown
    h.put("i", 216, 7200)            # two hours
    h.put("q", 220, 123400)          # 12.34
    h.put("B", 228, 1)
    h.put("B", 229, 1)
    h.put("B", 211, 1)               # remaining amount shown
    h.put("B", 210, 4)               # budget of the records of Client ...
    h.put("h", 190 + 2 * 2, 1)       # ... "Ms Adler"
    h.put("B", 234, 2)               # rates of the Client list
    h.put("B", 231, 1)               # elapsed times as decimals
    h.text(448 + 32 * 13, 32, "Remarks")
    h.put("B", 298 + 20, 1)          # WAGE hidden
    out = bytes(h.b)
    out += entry("Roof", 455000, 1, list_id="80000001-1234567890")
    out += entry("Garden", 0, 2, active=0)
    out += entry("Ms Adler", 300000, 1, in_accounting=1, entity=2, list_id="80000007-1234567890")
    out += record((2024, 3, 4, 9, 0, 0), 5400, 600, [1, 0, 1, 0, 0, 0, 0, 0, 0, 0], 1, 300000, 45000,
                  "pruned the hedge", ID1)
    out += record((2024, 3, 4, 13, 30, 15), 1800, 0, [2, 0, 0, 0, 0, 0, 0, 0, 0, 0], 0, NO_RATE, 0,
                  "", ID2, version=record_version)
    out += record((2024, 3, 5, 8, 0, 0), 3600, 0, [0] * 10, 0, NO_RATE, 0, "mowed", ID3,
                  notes_length=notes_length)
    out += accounting_block(message_set="MSG-0001", pending=(ID1, ID2), computer="LEDGER-PC",
                            company="C:\\Books\\Garden.qbw")
    return out[:len(out) - cut] if cut else out


def byte_swapped_file():
    """The byte-swapped variant: sort levels, totals mode, budgets and flags are taken from it, its
    entries take slots 1, 2, 3 in file order, and a record with the skip flag is dropped."""
    counts = [3, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    h = new_document_header(counts, records=3, big_endian=True)
    h.put("3B", 110, 1, 0, 0)
    h.put("3H", 114, 7, 0, 0)
    h.put("3B", 104, 0, 1, 1)
    h.put("B", 188, 1)
    h.put("B", 212, 1)
    h.put("B", 213, 1)
    h.put("i", 216, 5400)
    h.put("d", 220, 99.75)
    h.put("B", 230, 3)               # native-only fields: not taken
    h.put("B", 234, 4)
    out = bytes(h.b)
    out += entry("Roof", 0, 7, big_endian=True, rate_amount=45.55)
    out += entry("Shed", 0, 7, big_endian=True, rate_amount=0.0)
    out += entry("Pond", 0, 2, big_endian=True, rate_amount=12.5)
    out += record((2024, 3, 4, 9, 0, 0), 5400, 600, [1] + [0] * 9, 1, 0, 0, "pruned the hedge", ID1,
                  big_endian=True, rate_amount=30.25, expense_amount=4.5)
    out += record((2024, 3, 4, 13, 0, 0), 60, 0, [0] * 10, 0, 0, 0, "skipped", ID2, big_endian=True,
                  rate_amount=-1.0, expense_amount=0.0, skip=1)
    out += record((1979, 3, 4, 13, 0, 0), 60, 0, [0] * 10, 0, 0, 0, "", ID3, big_endian=True,
                  rate_amount=-1.0, expense_amount=0.0)
    out += accounting_block(big_endian=True)
    return out


def main():
    write("new-document.qk", bytes(new_document_header().b) + accounting_block())
    write("records.qk", records_file())
    write("byte-swapped.qk", byte_swapped_file())
    # Malformed files: each must fail to open with the reading error and leave no document.
    write("errors/header-cut-short.qk", bytes(new_document_header().b)[:2000])
    write("errors/record-block-version-2.qk", records_file(record_version=2))
    write("errors/notes-past-the-end.qk", records_file(notes_length=4000))
    write("errors/accounting-block-cut-short.qk", records_file(cut=10))
    write("errors/record-count-past-the-end.qk",
          bytes(new_document_header(records=2).b) + record((2024, 3, 4, 9, 0, 0), 60, 0, [0] * 10, 0,
                                                            NO_RATE, 0, "", ID1))


if __name__ == "__main__":
    main()
