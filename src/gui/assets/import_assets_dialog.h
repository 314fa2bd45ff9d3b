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
// last time when the sheet has those columns), sees the first rows of the
// sheet and a preview of every row as it will land in Schedule A or why it
// cannot. Nothing is written to the return until Import is clicked.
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
    void importRows();
    AssetMapping rememberedMapping(const AssetMapping &guess) const;
    void rememberMapping() const;

    Session &m_session;
    Settings *m_settings;
    QString m_path;
    SheetTable m_table;
    AssetImportPlan m_plan;
    bool m_filling = false;

    QLineEdit *m_file = nullptr;
    QComboBox *m_sheet = nullptr;
    QSpinBox *m_location = nullptr;
    QRadioButton *m_append = nullptr;
    QRadioButton *m_replace = nullptr;
    QComboBox *m_defaultCategory = nullptr;
    std::array<QComboBox *, AssetFieldCount> m_mapBoxes {};
    QTableWidget *m_sheetRows = nullptr;
    QTableWidget *m_preview = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_import = nullptr;
};

} // namespace karno::gui
