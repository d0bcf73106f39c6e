// Property page 186, Column Settings, of Document Preferences: the controls by resource id.
#pragma once

namespace qm::idc::colsetting {

constexpr unsigned kTemplate = 186;

constexpr unsigned kColumnList = 272;
constexpr unsigned kHideColumn = 273;
constexpr unsigned kDataLeft = 274;
constexpr unsigned kDataCenter = 275;
constexpr unsigned kDataRight = 276;
constexpr unsigned kHeaderLeft = 277;
constexpr unsigned kHeaderCenter = 278;
constexpr unsigned kHeaderRight = 279;
constexpr unsigned kHeaderText = 280;
constexpr unsigned kSetToDefault = 281;

} // namespace qm::idc::colsetting
