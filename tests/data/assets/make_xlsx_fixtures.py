#!/usr/bin/env python3
"""Writes the small XLSX workbooks the asset import tests read.

Run from this folder: python3 make_xlsx_fixtures.py
"""
import zipfile
from xml.sax.saxutils import escape

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
{sheets}
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""


def column_letter(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


class Workbook:
    def __init__(self):
        self.sheets = []  # (name, xml)
        self.strings = []

    def shared(self, text):
        if text not in self.strings:
            self.strings.append(text)
        return self.strings.index(text)

    def cell(self, ref, value):
        """A str is a shared string, ('inline', s) an inline string, a number a number."""
        if isinstance(value, tuple) and value[0] == "inline":
            return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, escape(value[1]))
        if isinstance(value, str):
            return '<c r="%s" t="s"><v>%d</v></c>' % (ref, self.shared(value))
        return '<c r="%s" s="1"><v>%s</v></c>' % (ref, value)

    def add_sheet(self, name, rows):
        """rows: {row number: [values, None for an empty cell]}"""
        xml = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
        for number in sorted(rows):
            cells = "".join(self.cell("%s%d" % (column_letter(i), number), v)
                            for i, v in enumerate(rows[number]) if v is not None)
            xml.append('<row r="%d">%s</row>' % (number, cells))
        xml.append("</sheetData></worksheet>")
        self.sheets.append((name, "".join(xml)))

    def save(self, path, sheet_override=None, date1904=False):
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("[Content_Types].xml", CONTENT_TYPES.format(sheets="\n".join(
                '<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % (i + 1)
                for i in range(len(self.sheets)))))
            z.writestr("_rels/.rels", ROOT_RELS)
            z.writestr("xl/workbook.xml",
                       '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                       '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                       'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                       + ('<workbookPr date1904="1"/>' if date1904 else '') + '<sheets>'
                       + "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (escape(n), i + 1, i + 1)
                                 for i, (n, _) in enumerate(self.sheets))
                       + "</sheets></workbook>")
            z.writestr("xl/_rels/workbook.xml.rels",
                       '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                       '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                       + "".join('<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet%d.xml"/>' % (i + 1, i + 1)
                                 for i in range(len(self.sheets)))
                       + "</Relationships>")
            z.writestr("xl/sharedStrings.xml",
                       '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                       '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                       + "".join("<si><t>%s</t></si>" % escape(s) for s in self.strings) + "</sst>")
            for i, (_, xml) in enumerate(self.sheets):
                if sheet_override is not None:
                    xml = sheet_override
                z.writestr("xl/worksheets/sheet%d.xml" % (i + 1), xml)


def assets():
    book = Workbook()
    book.add_sheet("Register", {
        1: ["Description", "Cat", "Date Acquired", "Rate", "Original Cost"],
        2: ["Desk", 2, 42444, 10, 1500],                  # serial 42444 is 03/15/2016
        3: ["Laptop", 2, "2017-01-10", 0.2, "$2,400.00"], # a fraction as the rate, a text amount
        4: [("inline", "Delivery van"), 3, 43297, 20, 18250.5],  # 43297 is 07/15/2018
        # row 5 is missing: an empty row in the sheet
        6: ["Printer", 2, "13/45/2016", 10, 300],         # not a date
        7: ["Chair", 2, 42005, 10, None],                 # no cost
    })
    book.add_sheet("Location 2", {
        1: ["Type", "Date", "Cost"],
        2: ["Shelf", "3/2015", 800],
    })
    book.save("assets.xlsx")


def bomb():
    """A few kilobytes that unpack to 40 MB of blanks inside the sheet."""
    book = Workbook()
    book.add_sheet("Sheet1", {1: ["Type"]})
    body = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            + " " * (40 * 1024 * 1024) + "<sheetData/></worksheet>")
    book.save("bomb.xlsx", sheet_override=body)


def dates_1904():
    """Saved with the 1904 date system: serial 40616 is 03/15/2015 there."""
    book = Workbook()
    book.add_sheet("Assets", {
        1: ["Description", "Category", "Date Acquired", "Cost"],
        2: ["Oven", 2, 40616, 4500],
        3: [("inline", "Mixer"), 2, 39171, 800],  # 03/31/2011
    })
    book.save("dates_1904.xlsx", date1904=True)


def year_number():
    """The year acquired as a number, which the 1900 date system reads as a day in 1905."""
    book = Workbook()
    book.add_sheet("Assets", {
        1: ["Description", "Cat", "Year Acquired", "Cost"],
        2: [("inline", "Delivery van"), 3, 2015, 18000],
        3: ["Shelving", 2, 2016, 1200],
    })
    book.save("year_number.xlsx")


if __name__ == "__main__":
    assets()
    bomb()
    dates_1904()
    year_number()
