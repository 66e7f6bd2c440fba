#include "board/view_settings.h"

#include <algorithm>

#include "board/board_area.h"

namespace sixtyfour {

namespace {

// Offsets within the record.
constexpr std::uint16_t kTurnAngle = 0;
constexpr std::uint16_t kTiltDivisor = 2;
constexpr std::uint16_t kViewKind = 4;
constexpr std::uint16_t kGameKind = 5;
constexpr std::uint16_t kLabelSwitch = 6;
constexpr std::uint16_t kOrientation = 7;  // held plus 1

}  // namespace

std::uint16_t ViewSettings::Field(std::uint16_t offset) {
  return board_area::At(static_cast<std::uint16_t>(board_area::kViewSettings + offset));
}

void ViewSettings::Load() {
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) data_.Write8(Field(i), 0);
}

void ViewSettings::ReadRecord(FarPtr to) {
  SegmentAccess host(cpu_, to.segment);
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) {
    std::uint8_t value = data_.Read8(Field(i));
    if (i == kOrientation) value = static_cast<std::uint8_t>(value - 1);
    host.Write8(to.offset + i, value);
  }
}

void ViewSettings::WriteRecord(FarPtr from) {
  SegmentAccess host(cpu_, from.segment);
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) {
    std::uint8_t value = host.Read8(from.offset + i);
    if (i == kOrientation) value = static_cast<std::uint8_t>(value + 1);
    data_.Write8(Field(i), value);
  }
}

std::int16_t ViewSettings::TurnAngle() { return static_cast<std::int16_t>(data_.Read16(Field(kTurnAngle))); }
std::uint16_t ViewSettings::TiltDivisor() { return data_.Read16(Field(kTiltDivisor)); }
std::uint8_t ViewSettings::ViewKindByte() { return data_.Read8(Field(kViewKind)); }
std::uint8_t ViewSettings::Orientation() { return static_cast<std::uint8_t>(data_.Read8(Field(kOrientation)) - 1); }

void ViewSettings::SetTurnAngle(std::int16_t degrees) { data_.Write16(Field(kTurnAngle), static_cast<std::uint16_t>(degrees)); }
void ViewSettings::SetTiltDivisor(std::uint16_t divisor) { data_.Write16(Field(kTiltDivisor), divisor); }
void ViewSettings::SetViewKind(ViewKind kind) { data_.Write8(Field(kViewKind), static_cast<std::uint8_t>(kind)); }
void ViewSettings::SetOrientation(std::uint8_t orientation) {
  data_.Write8(Field(kOrientation), static_cast<std::uint8_t>(orientation + 1));
}

DesignView ViewSettings::Design() {
  DesignView view;
  // BUGFIX: service 22 stores any value; a tilt divisor of 0 would divide by zero and a turn
  // angle or orientation beyond the tables would read past them, so the build clamps them to the
  // ranges the tables and formulas hold for. The record keeps what the host wrote.
  view.turn_angle = std::clamp(TurnAngle(), DesignView::kMinTurnAngle, DesignView::kMaxTurnAngle);
  view.tilt_divisor = std::clamp(TiltDivisor(), DesignView::kMinTiltDivisor, DesignView::kMaxTiltDivisor);
  view.view_kind = ViewKindByte();
  view.chess = data_.Read8(Field(kGameKind)) == 0;
  view.labels = data_.Read8(Field(kLabelSwitch)) == 1;
  view.orientation = std::min<std::uint8_t>(Orientation(), 3);
  return view;
}

}  // namespace sixtyfour
