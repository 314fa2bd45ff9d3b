#pragma once

#include "return_document.h"

#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace karno {

enum class FieldKind {
    Text,      // single line, at most `width` characters
    MultiLine, // lines separated by CR LF, at most `width` characters
    Masked,    // exactly the length of `mask`
    Check,     // 0 or 1
    Choice,    // boolean
    Number,    // double or single precision
};

// Where one field lives in a document.
using FieldRef = std::variant<QString *, int *, bool *, double *, float *>;

struct FieldInfo {
    const char *group; // "page1", "page2", "extension", ...
    const char *name;  // the control name
    FieldKind kind;
    int width = 0;                 // Text, MultiLine; 0 for unbounded
    const QString *mask = nullptr; // Masked
    std::function<FieldRef(ReturnDocument &)> ref;
};

// Every single-valued field of the return, group by group in the order the
// groups are listed in ReturnDocument. Grids and location tables are not in
// this list; they are reached through their CellTable.
const std::vector<FieldInfo> &returnFields();

// The field of `group` named `name`, or nullptr.
const FieldInfo *findField(const char *group, const char *name);

} // namespace karno
