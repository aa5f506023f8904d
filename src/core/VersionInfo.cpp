/*
 * Gathers the program's version details for display, with the legal notice translated into the
 * current UI language.
 */
#include "core/VersionInfo.h"

#include "core/Version.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction; translate() must use the same
// "VersionInfo" context to find its translation.
const char* const legalNotice =
    QT_TRANSLATE_NOOP("VersionInfo", "Tarnby is protected by copyright law. Copying or "
                                     "distributing it, or any part of it, without the "
                                     "permission of Veldmark is not allowed.");

} // namespace

VersionInfo VersionInfo::program() {
    return {QString::fromUtf8(TarnbyVersion::companyName),
            QString::fromUtf8(TarnbyVersion::version),
            QString::fromUtf8(TarnbyVersion::legalCopyright),
            QString::fromUtf8(TarnbyVersion::productName),
            QCoreApplication::translate("VersionInfo", legalNotice),
            QString::fromUtf8(TarnbyVersion::webAddress)};
}
