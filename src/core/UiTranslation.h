#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

/// The program's texts, and Qt's own in its standard dialogs, in the user's language while this
/// object lives. The texts are written in English, which needs no translation; a language the
/// program has no translation for leaves them in English too.
class UiTranslation {
public:
    /// Where the program keeps its compiled translations, tarnby_<language>.qm.
    static inline const QString programFolder = QStringLiteral(":/i18n");

    /// Installs into the running application the translation for the first of `locale`'s UI
    /// languages that the program speaks, from `folder`, and Qt's own for the same language
    /// from Qt's translations folder when that has one. Nothing when English comes first.
    explicit UiTranslation(const QLocale& locale = QLocale(),
                           const QString& folder = programFolder);
    ~UiTranslation();
    UiTranslation(const UiTranslation&) = delete;
    UiTranslation& operator=(const UiTranslation&) = delete;

    /// The language installed, as "de", or empty for the texts as written.
    QString language() const { return m_language; }
    /// Whether Qt's own translation for that language was found and installed as well.
    bool hasQtTranslation() const { return m_qt != nullptr; }

    /// The language to show for the user's UI languages in their order of preference ("de-CH",
    /// "en-GB", "C"): the first that is English or among `available` ("de"). Empty for English,
    /// for the C locale, and when no language of the list has a translation.
    static QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);
    /// The languages whose translations `folder` holds.
    static QStringList availableLanguages(const QString& folder);

private:
    QString m_language;
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};
