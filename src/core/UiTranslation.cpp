/*
 * Picks one UI language and installs its translations into the running application. It matches the
 * locale's preferred languages against the translation files a folder holds, loads the program's
 * file, and only then tries Qt's own. Both translators are held in unique_ptrs, so they stay
 * installed while the object lives.
 */
#include "core/UiTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString filePrefix = QStringLiteral("tarnby_");
const QString fileSuffix = QStringLiteral(".qm");

// "de" of "de-CH", "de_CH.UTF-8" or "de".
QString languageOf(const QString& uiLanguage) {
    return uiLanguage.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0).toLower();
}

std::unique_ptr<QTranslator> loaded(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // A file that fails to load or install gives null, and that translator is dropped at once.
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

UiTranslation::UiTranslation(const QLocale& locale, const QString& folder) {
    const QString language = chooseLanguage(locale.uiLanguages(), availableLanguages(folder));
    if (language.isEmpty())
        return;
    m_program = loaded(filePrefix + language, folder);
    // Qt's translation is tried only after the program's own loaded, so it is never installed
    // alone.
    if (!m_program)
        return;
    m_language = language;
    // The standard dialogs' buttons and the command line parser's own texts.
    m_qt = loaded(QStringLiteral("qtbase_") + language,
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

UiTranslation::~UiTranslation() = default; // a translator leaves the application as it goes

QString UiTranslation::chooseLanguage(const QStringList& uiLanguages,
                                      const QStringList& available) {
    for (const QString& uiLanguage : uiLanguages) {
        const QString language = languageOf(uiLanguage);
        // English, C or POSIX ahead of a translated language ends the search: "en-GB", "de" gives
        // empty, not "de".
        if (language == u"en" || language == u"c" || language == u"posix")
            return {};
        if (available.contains(language))
            return language;
    }
    return {};
}

QStringList UiTranslation::availableLanguages(const QString& folder) {
    QStringList languages;
    const QStringList files =
        QDir(folder).entryList({filePrefix + u'*' + fileSuffix}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages << file.mid(filePrefix.size(),
                              file.size() - filePrefix.size() - fileSuffix.size());
    return languages;
}
