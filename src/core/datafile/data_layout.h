#pragma once

#include "core/document/field_list.h"
#include "return_tables.h"
#include "value_lexer.h"

#include <QString>
#include <functional>
#include <vector>

namespace karno
{

// How a value is written in a data file.
enum class ValueKind {
    String, // "text"
    Integer, // 0, 1, -1 (check fields)
    Boolean, // #TRUE# / #FALSE# (choice fields)
    Number, // .5, 4.16666666666667E-02
};

// What a data file holds: the return itself and the few records that live
// outside it.
struct FileImage {
    ReturnDocument *doc = nullptr;
    QString comments;
    QString version;
    QString saveDate;
    QString returnStatus;
    double clockElapsed = 0;
};

using ImageRef = std::function<FieldRef(FileImage &)>;

// One line of a layout table: a single record, or a block of table cells
// written column by column (or row by row).
struct LayoutRecord {
    enum class Type {
        Field, // fills the field named group.name
        Cells, // fills the cells of a table
        Constant, // written as the text `constant`; read and not compared
        Skip, // a value not used: read and dropped, written as the empty value of its kind
    };

    Type type = Type::Field;
    ValueKind kind = ValueKind::String;
    QString group;
    QString name;
    ImageRef field;
    qsizetype limit = SmallValueLimit;
    QString constant;

    const TableInfo *table = nullptr;
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    bool rowByRow = false;

    // How many values this line stands for.
    int count() const;
};

struct DataLayout {
    QString header;
    std::vector<LayoutRecord> records;

    int recordCount() const;
};

// This year's layout (written and read), last year's and the legacy one
// (read only, but the writer walks them too so that tests can make such files).
const DataLayout &currentLayout();
const DataLayout &priorYearLayout();
const DataLayout &legacyLayout();

inline const QString CurrentHeader = QStringLiteral("DC19v06.01.18");
inline const QString PriorYearHeader = QStringLiteral("DC18v06.01.17");
inline const QString LegacyHeader;

// The record number (from 1) of a field (group "file" for the records kept
// outside the return: comments, version, saveDate, ReturnStatus,
// ClockElapsed), or of one cell of a table; 0 when the layout lacks it.
int recordNumber(const DataLayout &layout, const QString &group, const QString &name);
int cellRecordNumber(const DataLayout &layout, const QString &table, int row, int column);

} // namespace karno
