// String ids of the platform layer's own texts (resources/strings/platform.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kUnnamedFile = 61700;

// File failures, by CFileException cause (kFileGeneric + cause).
constexpr UINT kFileGeneric = 61701;
constexpr UINT kFileEndOfFile = 61714;

// Archive failures, by CArchiveException cause.
constexpr UINT kArchiveGeneric = 61720;
constexpr UINT kArchiveReadOnly = 61721;
constexpr UINT kArchiveWriteOnly = 61722;
constexpr UINT kArchiveBadIndex = 61723;
constexpr UINT kArchiveBadClass = 61724;
constexpr UINT kArchiveBadSchema = 61725;

constexpr UINT kOutOfMemory = 61730;

constexpr UINT kFailedToOpenDocument = 61740;
constexpr UINT kFailedToSaveDocument = 61741;
constexpr UINT kAskToSave = 61742;
constexpr UINT kUntitled = 61743;
constexpr UINT kRecoveryOffer = 61744;
constexpr UINT kRecoveredNewDocument = 61745;

} // namespace qm::ids
