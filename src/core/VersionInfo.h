#pragma once

#include <QString>

/// What the about box tells of the program: maker, product, version, legal texts and the
/// maker's web address. A key the information lacks is an empty text.
struct VersionInfo {
    QString companyName;
    QString version;
    QString legalCopyright;
    QString productName;
    QString comments;
    QString webAddress;

    /// The program's own information, generated from the project's version at build time, its
    /// notice in the user's language; the about box and --version both show it.
    static VersionInfo program();
};
