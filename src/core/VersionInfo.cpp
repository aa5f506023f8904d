#include "core/VersionInfo.h"

#include "core/Version.h"

VersionInfo VersionInfo::program() {
    return {QString::fromUtf8(TarnbyVersion::companyName),
            QString::fromUtf8(TarnbyVersion::fileVersion),
            QString::fromUtf8(TarnbyVersion::legalCopyright),
            QString::fromUtf8(TarnbyVersion::productName),
            QString::fromUtf8(TarnbyVersion::comments),
            QString::fromUtf8(TarnbyVersion::webAddress)};
}
