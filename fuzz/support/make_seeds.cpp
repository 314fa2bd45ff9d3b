// Writes the seed corpus of the harnesses: sample returns in the three
// layouts (without their first value, which the harnesses supply), the
// shipped letter templates and their rich text, and a settings file as the
// program writes it.
//   make_seeds SOURCE_DIR (the repository: reads data/, writes fuzz/corpus/)
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/datafile/return_file_writer.h"
#include "core/document/windows1252.h"
#include "core/io/durable_save.h"
#include "core/letters/template_file.h"
#include "core/settings/profile_file.h"
#include "core/settings/recent_files.h"
#include "core/settings/setting_names.h"
#include "support/fuzz_support.h"
#include "support/sample_returns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace karno;

namespace
{

QDir corpus;

void save(const QString &harness, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(corpus.filePath(harness));
    const QString path = corpus.filePath(harness + QLatin1Char('/') + name);
    if (!saveDurably(path, bytes).saved()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray returnBytes(const DataLayout &layout, ReturnDocument doc)
{
    FileImage image;
    image.doc = &doc;
    image.comments = fileComments();
    image.version = fileVersion();
    image.saveDate = QStringLiteral("1/15/2019");
    image.returnStatus = QStringLiteral("Scratch");
    return writeLayout(layout, image);
}

QByteArray afterFirstValue(const QByteArray &bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

void saveReturns(const QString &harness, const DataLayout &layout)
{
    save(harness, QStringLiteral("empty"), afterFirstValue(returnBytes(layout, ReturnDocument {})));
    save(harness, QStringLiteral("filled"), afterFirstValue(returnBytes(layout, test::filledReturn(3))));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: make_seeds SOURCE_DIR\n", stderr);
        return 2;
    }
    fuzz::startQt();
    const QDir source(QString::fromLocal8Bit(argv[1]));
    corpus = QDir(source.filePath(QStringLiteral("fuzz/corpus")));

    saveReturns(QStringLiteral("current_return"), currentLayout());
    saveReturns(QStringLiteral("prior_year_return"), priorYearLayout());
    saveReturns(QStringLiteral("legacy_return"), legacyLayout());
    save(QStringLiteral("json_export"), QStringLiteral("current"), returnBytes(currentLayout(), test::filledReturn(4)));
    save(QStringLiteral("json_export"), QStringLiteral("prior_year"),
        returnBytes(priorYearLayout(), test::filledReturn(5)));

    for (const QString name : { QStringLiteral("FORMLET1.ctp"), QStringLiteral("BILLLET1.ctb") }) {
        const QString path = source.filePath(QStringLiteral("data/") + name);
        save(QStringLiteral("letter_template"), name, readFile(path));
        save(QStringLiteral("rtf_reader"), name + QStringLiteral(".rtf"), toWindows1252(readTemplateFile(path).letter));
    }

    QTemporaryDir folder;
    const ProfileFile settings(folder.filePath(QStringLiteral("KARNO.INI")));
    settings.WriteSetting(recentFilesSection(), recentFileKey(1), QStringLiteral("/home/preparer/2019/ACME.D19"));
    settings.WriteSetting(
        recentFilesSection(), recentFileKey(2), QStringLiteral("/home/preparer/2019/BAKER & SONS.D19"));
    settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, QStringLiteral("/home/preparer/2019"));
    settings.WriteSetting(directoriesSection(), SettingKey::LastYear, QStringLiteral("/home/preparer/2018"));
    settings.WriteSetting(preparerSection(), QStringLiteral("PREPARER"), QStringLiteral("Dana Whitfield"));
    settings.WriteSetting(preparerSection(), QStringLiteral("PHONE"), QStringLiteral("(202) 555-0147"));
    settings.WriteSetting(preparerSection(), QStringLiteral("BILLING RATE"), QStringLiteral("125.00"));
    settings.WriteSetting(preparerSection(), SettingKey::DoNotRotatePrint, QStringLiteral("False"));
    save(QStringLiteral("settings_reader"), QStringLiteral("KARNO.INI"), readFile(settings.path()));
    return 0;
}
