/*
 * Reads a CSV or XLSX asset list into `m_table`, lets the preparer map each asset field to one of
 * its columns, and rebuilds an import plan against the open return whenever any control changes.
 * `loadFile` and `loadSheet` read the sheet, show its first rows and seed the mapping: the guessed
 * mapping, then the preparer's saved header names, then the columns remembered for this client.
 * `updatePreview` turns `options()` into `m_plan`, lists every planned row and decides whether
 * Import is enabled. `importRows` plans again, asks before re-importing repeats, lands the rows,
 * remembers the mapping and accepts. `m_filling` stops preview rebuilds while the mapping boxes
 * are being repopulated.
 */
#include "import_assets_dialog.h"

#include "core/assets/asset_sheet.h"
#include "core/assets/remembered_import.h"
#include "core/assets/xlsx_sheet.h"
#include "core/session/session.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace karno::gui
{

namespace
{

// Only this many data rows appear in the sample grid; the preview grid below lists every planned
// row.
constexpr int SheetRowsShown = 8;
// First item of the mapping, default-category and year-only-month boxes. In a mapping box it
// carries data -1. In the other two it sits at index 0, so their index equals the value: category
// 1 to 3, month 1 to 12, and 0 means none.
const QString NoColumn = QStringLiteral("(none)");

// Key under the preparer section. A field whose key is "cost" gives "ASSET COLUMN COST". The value
// stored there is a header name, not a column number, so it still matches when the columns move.
QString settingKey(AssetField field)
{
    return QStringLiteral("ASSET COLUMN ") + assetFieldKey(field).toUpper();
}

// Shared setup for the two read-only grids: no editing, no selection, no row numbers, and the last
// column stretched. The parent owns the widget.
QTableWidget *table(const char *name, QWidget *parent)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

// Builds the widgets and routes every option to `updatePreview`. The final call to it shows
// "Choose an asset list." before any file is loaded.
ImportAssetsDialog::ImportAssetsDialog(Session &session, Settings *settings, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmImportAssets"));
    setWindowTitle(QStringLiteral("Import Assets"));
    resize(980, 680);
    auto *layout = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtAssetFile"));
    m_file->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowseAssets"));
    m_sheet = new QComboBox(this);
    m_sheet->setObjectName(QStringLiteral("cboSheet"));
    m_sheet->setEnabled(false);
    fileRow->addWidget(new QLabel(QStringLiteral("Asset list (CSV or XLSX):"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(new QLabel(QStringLiteral("Sheet:"), this));
    fileRow->addWidget(m_sheet);
    layout->addLayout(fileRow);

    auto *options = new QHBoxLayout;
    auto *mapping = new QGroupBox(QStringLiteral("Columns"), this);
    auto *mappingForm = new QFormLayout(mapping);
    for (AssetField field : AllAssetFields) {
        auto *box = new QComboBox(mapping);
        box->setObjectName(QStringLiteral("cboMap_") + assetFieldKey(field));
        // Stored by the field's integer value so `mappingBox` can find the box again; the array
        // has one slot per field.
        m_mapBoxes[static_cast<int>(field)] = box;
        mappingForm->addRow(assetFieldTitle(field) + QLatin1Char(':'), box);
        // Any mapping change replans. While `fillMappingBoxes` runs, `m_filling` makes these calls
        // return at once.
        connect(box, &QComboBox::currentIndexChanged, this, &ImportAssetsDialog::updatePreview);
    }
    options->addWidget(mapping, 1);

    auto *target = new QGroupBox(QStringLiteral("Schedule A"), this);
    auto *targetForm = new QFormLayout(target);
    m_location = new QSpinBox(target);
    m_location->setObjectName(QStringLiteral("spnAssetLocation"));
    m_location->setRange(1, LocationCount);
    // The location spin box starts at the session's effective location.
    m_location->setValue(effectiveLocation(session.state));
    targetForm->addRow(QStringLiteral("Location:"), m_location);
    m_append = new QRadioButton(QStringLiteral("&Append into the free rows"), target);
    m_append->setObjectName(QStringLiteral("optAppendAssets"));
    // Append is the default. Only `m_append`'s `toggled` is connected, but it also fires when
    // Replace is checked, because the two buttons are exclusive siblings.
    m_append->setChecked(true);
    m_replace = new QRadioButton(QStringLiteral("&Replace the location's rows"), target);
    m_replace->setObjectName(QStringLiteral("optReplaceAssets"));
    targetForm->addRow(m_append);
    targetForm->addRow(m_replace);
    m_defaultCategory = new QComboBox(target);
    m_defaultCategory->setObjectName(QStringLiteral("cboDefaultCategory"));
    m_defaultCategory->addItems({ NoColumn, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    targetForm->addRow(QStringLiteral("Cate&gory when no column gives it:"), m_defaultCategory);
    m_categoryNames = new QLineEdit(target);
    m_categoryNames->setObjectName(QStringLiteral("txtCategoryNames"));
    m_categoryNames->setPlaceholderText(QStringLiteral("Furniture=2, Vehicles=3"));
    // Starts from the category-name text remembered for the current return file.
    m_categoryNames->setText(readRememberedAssetImport(returnPath()).categoryNames.text());
    targetForm->addRow(QStringLiteral("Category &names:"), m_categoryNames);
    m_yearOnlyMonth = new QComboBox(target);
    m_yearOnlyMonth->setObjectName(QStringLiteral("cboYearOnlyMonth"));
    m_yearOnlyMonth->addItem(NoColumn);
    // `QLocale::c()` gives the same English month names whatever the user's locale. Month 1 lands
    // at index 1, because index 0 is `NoColumn`.
    for (int month = 1; month <= 12; ++month)
        m_yearOnlyMonth->addItem(QLocale::c().monthName(month));
    targetForm->addRow(QStringLiteral("&Month of a year given alone:"), m_yearOnlyMonth);
    options->addWidget(target, 1);
    layout->addLayout(options);

    layout->addWidget(new QLabel(QStringLiteral("First rows of the sheet:"), this));
    m_sheetRows = table("grdSheetRows", this);
    m_sheetRows->setMaximumHeight(190);
    layout->addWidget(m_sheetRows);

    m_skipped = new QLabel(this);
    m_skipped->setObjectName(QStringLiteral("lblSkippedRows"));
    m_skipped->setWordWrap(true);
    layout->addWidget(m_skipped);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblImportSummary"));
    layout->addWidget(m_summary);
    m_preview = table("grdImportPreview", this);
    // Nine columns, matching the nine cells that `updatePreview` builds for each planned row.
    m_preview->setColumnCount(9);
    m_preview->setHorizontalHeaderLabels({ QStringLiteral("Sheet row"), QStringLiteral("Schedule row"),
        QStringLiteral("Cat."), QStringLiteral("Type of Property"), QStringLiteral("Date"), QStringLiteral("Rate"),
        QStringLiteral("Original Cost"), QStringLiteral("Cannot land because"), QStringLiteral("Disposed") });
    layout->addWidget(m_preview, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    // Stays disabled until `updatePreview` finds rows that can land.
    m_import->setEnabled(false);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportAssetsDialog::browse);
    // `textActivated` fires only on a user's choice, so `clear` and `addItems` in `loadFile` do
    // not reload; `loadFile` calls `loadSheet` itself.
    connect(m_sheet, &QComboBox::textActivated, this, &ImportAssetsDialog::loadSheet);
    connect(m_location, &QSpinBox::valueChanged, this, &ImportAssetsDialog::updatePreview);
    connect(m_append, &QRadioButton::toggled, this, &ImportAssetsDialog::updatePreview);
    connect(m_defaultCategory, &QComboBox::currentIndexChanged, this, &ImportAssetsDialog::updatePreview);
    connect(m_yearOnlyMonth, &QComboBox::currentIndexChanged, this, &ImportAssetsDialog::updatePreview);
    connect(m_categoryNames, &QLineEdit::textChanged, this, &ImportAssetsDialog::updatePreview);
    connect(m_import, &QPushButton::clicked, this, &ImportAssetsDialog::importRows);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updatePreview();
}

void ImportAssetsDialog::browse()
{
    // Opens in the folder of the list last loaded.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import Assets"),
        QFileInfo(m_path).absolutePath(), QStringLiteral("Asset lists (*.csv *.txt *.xlsx);;All files (*)"));
    // Cancel returns an empty path and keeps the current list.
    if (!path.isEmpty())
        loadFile(path);
}

// The sheet box is reset on every load. A zip archive is treated as a workbook: its sheet names
// are listed and the first becomes current. Any other file leaves the box empty and disabled, so
// `loadSheet` gets an empty name.
bool ImportAssetsDialog::loadFile(const QString &path)
{
    m_path = path;
    m_file->setText(QDir::toNativeSeparators(path));
    m_sheet->clear();
    const bool workbook = isZipArchive(path);
    m_sheet->setEnabled(workbook);
    if (workbook) {
        const XlsxSheetNames names = readXlsxSheetNames(path);
        m_sheet->addItems(names.names);
    }
    loadSheet(m_sheet->currentText());
    // A read error leaves `m_table` empty in `loadSheet`, so an empty header means the file could
    // not be read.
    return !m_table.header.isEmpty();
}

void ImportAssetsDialog::loadSheet(const QString &sheetName)
{
    const SheetReadResult read = readAssetSheet(m_path, sheetName);
    // On an error the partial table is dropped, so the grids and mapping boxes show nothing
    // alongside the message.
    m_table = read.error.isEmpty() ? read.table : SheetTable {};
    showSheetRows();
    // The boxes are refilled before the preview so the plan uses the new columns. Each mapping
    // source overrides the one before it.
    fillMappingBoxes(rememberedMapping(guessAssetMapping(m_table)));
    QStringList skipped;
    for (const SkippedSheetRow &row : m_table.skippedRows)
        skipped << QStringLiteral("row %1: \"%2\"").arg(row.sheetRow).arg(row.text);
    m_skipped->setText(skipped.isEmpty() ? QString()
                                         : QStringLiteral("The header is on row %1; skipped above it: %2.")
                                               .arg(m_table.headerRowNumber)
                                               .arg(skipped.join(QStringLiteral(", "))));
    // `updatePreview` writes the summary first. A read error is written afterwards, so it replaces
    // "Choose an asset list."
    updatePreview();
    if (!read.error.isEmpty())
        m_summary->setText(QFileInfo(m_path).fileName() + QLatin1Char(' ') + read.error + QLatin1Char('.'));
}

void ImportAssetsDialog::showSheetRows()
{
    const int columns = m_table.columnCount();
    m_sheetRows->clear();
    m_sheetRows->setColumnCount(columns);
    QStringList labels;
    for (int c = 0; c < columns; ++c)
        labels << columnLetter(c) + QStringLiteral(": ") + m_table.header.value(c);
    m_sheetRows->setHorizontalHeaderLabels(labels);
    // Shows at most `SheetRowsShown` rows, and fewer when the sheet is shorter.
    const int rows = std::min<int>(SheetRowsShown, static_cast<int>(m_table.rows.size()));
    m_sheetRows->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m_sheetRows->setItem(r, c, new QTableWidgetItem(m_table.cell(r, c).text));
    m_sheetRows->resizeColumnsToContents();
}

void ImportAssetsDialog::fillMappingBoxes(const AssetMapping &mapping)
{
    // `clear` and `setCurrentIndex` below emit `currentIndexChanged`. Without this flag, each
    // emission would replan against half-filled boxes.
    m_filling = true;
    for (AssetField field : AllAssetFields) {
        QComboBox *box = mappingBox(field);
        box->clear();
        // Item data is the column number, with -1 for `NoColumn`; `options()` reads it back.
        box->addItem(NoColumn, -1);
        for (int c = 0; c < m_table.columnCount(); ++c)
            box->addItem(columnLetter(c) + QStringLiteral(": ") + m_table.header.value(c), c);
        // `findData(-1)` finds the `NoColumn` item. A column not in the list gives -1, which `max`
        // turns into index 0, so the box falls back to `NoColumn`.
        box->setCurrentIndex(std::max(0, box->findData(mapping.column(field))));
    }
    m_filling = false;
}

AssetImportOptions ImportAssetsDialog::options() const
{
    AssetImportOptions o;
    o.location = m_location->value();
    o.mode = m_replace->isChecked() ? AssetImportMode::Replace : AssetImportMode::Append;
    // The index is the category itself (1 to 3), or 0 for none.
    o.defaultCategory = m_defaultCategory->currentIndex();
    o.yearOnlyMonth = m_yearOnlyMonth->currentIndex();
    // Only the parsed names are kept here. `updatePreview` checks the parse error separately.
    o.categoryNames = parseCategoryNames(m_categoryNames->text()).names;
    for (AssetField field : AllAssetFields)
        o.mapping.setColumn(
            field, mappingBox(field)->currentData().isValid() ? mappingBox(field)->currentData().toInt() : -1);
    return o;
}

void ImportAssetsDialog::updatePreview()
{
    if (m_filling)
        return;
    // The plan is rebuilt from scratch against the open return on every change. Nothing is written
    // until Import.
    m_plan = planAssetImport(m_session.doc, m_table, options());
    m_preview->setRowCount(static_cast<int>(m_plan.rows.size()));
    for (int i = 0; i < m_plan.rows.size(); ++i) {
        const PlannedAssetRow &row = m_plan.rows[i];
        const QStringList cells { QString::number(row.sheetRow),
            row.lands() ? (row.disposal ? QStringLiteral("C ") : QString()) + QString::number(row.targetRow)
                        : QString(),
            row.category, row.typeOfProperty, row.dateAcquired, row.rate, row.originalCost, row.refusal,
            row.dateDisposed };
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Every cell of a refused row is drawn in dark red.
            if (!row.lands())
                item->setForeground(QColor(0xB0, 0, 0));
            m_preview->setItem(i, c, item);
        }
    }
    m_preview->resizeColumnsToContents();
    m_categoryNamesError = parseCategoryNames(m_categoryNames->text()).error;
    // Import needs at least one landing row, a known category and category names that parse.
    m_import->setEnabled(m_plan.landingCount() > 0 && !m_plan.categoryMissing && m_categoryNamesError.isEmpty());
    showSummary();
}

void ImportAssetsDialog::showSummary()
{
    // Only the first problem found is shown, checked in this order: no list, bad category names,
    // missing category. Otherwise the counts are shown.
    if (m_table.header.isEmpty()) {
        m_summary->setText(QStringLiteral("Choose an asset list."));
        return;
    }
    if (!m_categoryNamesError.isEmpty()) {
        m_summary->setText(QStringLiteral("Category names: ") + m_categoryNamesError + QLatin1Char('.'));
        return;
    }
    if (m_plan.categoryMissing) {
        m_summary->setText(QStringLiteral("No column gives the category: choose the category of the rows."));
        return;
    }
    QString text = QStringLiteral("%1 row(s) will land in Schedule A of location %2")
                       .arg(m_plan.landingCount())
                       .arg(m_plan.location);
    const QList<int> locations = m_plan.landingLocations();
    // The plural form is used when rows land in several locations, or in one other than the chosen
    // one. For example, location 1 chosen but every row landing in 2 gives "locations 2".
    if (locations.size() > 1 || (locations.size() == 1 && locations.first() != m_plan.location)) {
        text = QStringLiteral("%1 row(s) will land in Schedule A of locations %2")
                   .arg(m_plan.landingCount())
                   .arg(m_plan.landingLocationNumbers());
    }
    if (m_plan.disposalCount() > 0)
        text += QStringLiteral(" (%1 of them disposals, into Schedule C)").arg(m_plan.disposalCount());
    if (m_plan.mode == AssetImportMode::Replace)
        text += QStringLiteral(", replacing their rows");
    text += QStringLiteral("; %1 row(s) cannot land.").arg(m_plan.refusedCount());
    m_summary->setText(text);
}

void ImportAssetsDialog::importRows()
{
    AssetImportOptions o = options();
    // Plans again from the current controls and return, so the rows landed match what the preparer
    // sees now.
    m_plan = planAssetImport(m_session.doc, m_table, o);
    if (m_plan.landingCount() == 0 || m_plan.categoryMissing)
        return;
    // Repeated rows need an explicit Yes (the default answer is No). A Yes replans with
    // `appendRepeats` so they land too.
    if (m_plan.refusedAsRepeat()) {
        Question question;
        question.title = QStringLiteral("Import Assets");
        question.text = QStringLiteral("%1 row(s) of this list are already in the location: the list seems imported "
                                       "before. Import them again?")
                            .arg(m_plan.repeatedCount);
        question.buttons = ButtonSet::YesNo;
        question.defaultAnswer = Answer::No;
        question.icon = MessageIcon::Question;
        if (m_session.prompter.ask(question) != Answer::Yes)
            return;
        o.appendRepeats = true;
        m_plan = planAssetImport(m_session.doc, m_table, o);
    }
    // The only write to the return. The mapping is remembered only after landing, and `accept`
    // lets the caller refresh the pages.
    landAssetImport(m_session, m_plan);
    rememberMapping();
    accept();
}

QString ImportAssetsDialog::returnPath() const
{
    // Empty when the return has no file name; then the client-level memory is neither read nor
    // written.
    return m_session.state.CurrentFileName;
}

AssetMapping ImportAssetsDialog::rememberedMapping(const AssetMapping &guess) const
{
    // Each later source overrides the earlier one. A saved name compared case-insensitively that
    // matches several headers ends on the last matching column.
    AssetMapping mapping = guess;
    // The preparer's last mapping, then this client's.
    if (m_settings) {
        for (AssetField field : AllAssetFields) {
            const SettingValue name = m_settings->ReadSetting(preparerSection(), settingKey(field));
            if (!name.present())
                continue;
            for (int c = 0; c < m_table.header.size(); ++c)
                if (m_table.header[c].compare(name.value, Qt::CaseInsensitive) == 0)
                    mapping.setColumn(field, c);
        }
    }
    // The client's remembered columns override the preparer's.
    if (!returnPath().isEmpty())
        mapping = withRememberedColumns(mapping, m_table.header, readRememberedAssetImport(returnPath()));
    return mapping;
}

// Saves in two places: the client's file, only when something changed, and the preparer's
// settings.
void ImportAssetsDialog::rememberMapping() const
{
    const AssetImportOptions o = options();
    if (!returnPath().isEmpty()) {
        const RememberedAssetImport before = readRememberedAssetImport(returnPath());
        // Comparing with `before` skips rewriting an unchanged file; a failed write only warns.
        const RememberedAssetImport remembered = rememberedAfter(before, o.mapping, m_table.header, o.categoryNames);
        // The import stands without it; the next list is only mapped anew.
        if (remembered != before && !writeRememberedAssetImport(returnPath(), remembered))
            m_session.prompter.inform(QStringLiteral("Import Assets"),
                QStringLiteral("The columns of this list could not be remembered for the client in ")
                    + QDir::toNativeSeparators(rememberedAssetImportPath(returnPath())) + QLatin1Char('.'),
                MessageIcon::Warning);
    }
    // Without settings the preparer's mapping is not kept.
    if (!m_settings)
        return;
    for (AssetField field : AllAssetFields) {
        const int column = o.mapping.column(field);
        // A field left unmapped, or mapped to a column with an empty header, writes nothing, so
        // the preparer's previous name for it stays.
        const QString name = column >= 0 ? m_table.header.value(column) : QString();
        if (!name.isEmpty())
            m_settings->WriteSetting(preparerSection(), settingKey(field), name);
    }
}

} // namespace karno::gui
