#pragma once

#include "core/settings/preparer_info.h"
#include "page_kind.h"

#include <functional>
#include <map>
#include <vector>

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// Draws one sheet of a page (a renderer may start inner sheets itself).
using SheetRenderer = std::function<void(PrintTarget &, const ReturnDocument &)>;

// Which renderers draw each page. A page has one sheet renderer, or several
// when it prints more than one sheet (the extension and its instructions);
// the driver ejects the sheet after each.
class RendererRegistry
{
public:
    void add(PageKind page, std::vector<SheetRenderer> sheets) { m_pages[page] = std::move(sheets); }
    // Null when the page has no renderer.
    const std::vector<SheetRenderer> *find(PageKind page) const
    {
        const auto it = m_pages.find(page);
        return it == m_pages.end() ? nullptr : &it->second;
    }

private:
    std::map<PageKind, std::vector<SheetRenderer>> m_pages;
};

// Every page renderer the program has, one line per page. The letters merge
// the preparer's information.
RendererRegistry builtInRenderers(const PreparerInfo &preparer = {});

} // namespace karno
