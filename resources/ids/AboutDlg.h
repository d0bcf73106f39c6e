// The About box (dialog 100) and its controls.
#pragma once

namespace qm::idc::about {
constexpr unsigned kTemplate = 100;
constexpr unsigned kPicture = 204;     // the program's picture
constexpr unsigned kProductName = 153; // "Quillmark®" in the title font
constexpr unsigned kVersion = 170;
constexpr unsigned kProductLink = 429;  // the product page
constexpr unsigned kSupportLink = 428;  // the support page
constexpr unsigned kCompanyLink = 430;  // the maker's web site
constexpr unsigned kVersionString = 25; // the version text of the string table
} // namespace qm::idc::about
