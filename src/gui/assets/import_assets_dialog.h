#pragma once

#include "core/assets/asset_import.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace karno
{
class Session;
class Settings;
} // namespace karno

namespace karno::gui
{

// "Import Assets..." `frmImportAssets`: the preparer picks a CSV or XLSX asset
// list, maps its columns (guessed from the header names, or the mapping used
// last time when the sheet has those columns, this client's first), sees the
// first rows of the sheet and a preview of every row as it will land in
// Schedule A or why it cannot. A list without a category column waits for a
// category to be chosen; dates that give only the year wait for a month; the
// names a category column holds are given in a small table remembered for the
// client. A list whose rows the location already holds is imported again only
// when the preparer says so. Nothing is written to the return until Import.
class ImportAssetsDialog : public QDialog
{
    Q_OBJECT

public:
    ImportAssetsDialog(Session &session, Settings *settings, QWidget *parent = nullptr);

    // Reads an asset list; false (with the reason shown in the dialog) when it
    // cannot be read.
    bool loadFile(const QString &path);
    const AssetImportPlan &plan() const { return m_plan; }
    QComboBox *mappingBox(AssetField field) const { return m_mapBoxes[static_cast<int>(field)]; }

private:
    void browse();
    void loadSheet(const QString &sheetName);
    void showSheetRows();
    void fillMappingBoxes(const AssetMapping &mapping);
    AssetImportOptions options() const;
    void updatePreview();
    void showSummary();
    void importRows();
    AssetMapping rememberedMapping(const AssetMapping &guess) const;
    QString returnPath() const;
    void rememberMapping() const;

    Session &m_session;
    Settings *m_settings;
    QString m_path;
    SheetTable m_table;
    AssetImportPlan m_plan;
    bool m_filling = false;
    QString m_categoryNamesError;

    QLineEdit *m_file = nullptr;
    QComboBox *m_sheet = nullptr;
    QSpinBox *m_location = nullptr;
    QRadioButton *m_append = nullptr;
    QRadioButton *m_replace = nullptr;
    QComboBox *m_defaultCategory = nullptr;
    QComboBox *m_yearOnlyMonth = nullptr;
    QLineEdit *m_categoryNames = nullptr;
    QLabel *m_skipped = nullptr;
    std::array<QComboBox *, AssetFieldCount> m_mapBoxes {};
    QTableWidget *m_sheetRows = nullptr;
    QTableWidget *m_preview = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_import = nullptr;
};

} // namespace karno::gui
