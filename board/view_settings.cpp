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

FarPtr ViewSettings::Field(std::uint16_t offset) const {
  return FarPtr{data_, board_area::At(static_cast<std::uint16_t>(board_area::kViewSettings + offset))};
}

void ViewSettings::Load() {
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) cpu_.Write8(Field(i), 0);
}

void ViewSettings::ReadRecord(FarPtr to) {
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) {
    std::uint8_t value = cpu_.Read8(Field(i));
    if (i == kOrientation) value = static_cast<std::uint8_t>(value - 1);
    cpu_.Write8(to + i, value);
  }
}

void ViewSettings::WriteRecord(FarPtr from) {
  for (std::uint16_t i = 0; i < kRecordBytes; ++i) {
    std::uint8_t value = cpu_.Read8(from + i);
    if (i == kOrientation) value = static_cast<std::uint8_t>(value + 1);
    cpu_.Write8(Field(i), value);
  }
}

std::int16_t ViewSettings::TurnAngle() { return static_cast<std::int16_t>(cpu_.Read16(Field(kTurnAngle))); }
std::uint16_t ViewSettings::TiltDivisor() { return cpu_.Read16(Field(kTiltDivisor)); }
std::uint8_t ViewSettings::ViewKindByte() { return cpu_.Read8(Field(kViewKind)); }
std::uint8_t ViewSettings::Orientation() { return static_cast<std::uint8_t>(cpu_.Read8(Field(kOrientation)) - 1); }

void ViewSettings::SetTurnAngle(std::int16_t degrees) { cpu_.Write16(Field(kTurnAngle), static_cast<std::uint16_t>(degrees)); }
void ViewSettings::SetTiltDivisor(std::uint16_t divisor) { cpu_.Write16(Field(kTiltDivisor), divisor); }
void ViewSettings::SetViewKind(ViewKind kind) { cpu_.Write8(Field(kViewKind), static_cast<std::uint8_t>(kind)); }
void ViewSettings::SetOrientation(std::uint8_t orientation) {
  cpu_.Write8(Field(kOrientation), static_cast<std::uint8_t>(orientation + 1));
}

DesignView ViewSettings::Design() {
  DesignView view;
  // BUGFIX: service 22 stores any value; a tilt divisor of 0 would divide by zero and a turn
  // angle or orientation beyond the tables would read past them, so the build clamps them to the
  // ranges the tables and formulas hold for. The record keeps what the host wrote.
  view.turn_angle = std::clamp(TurnAngle(), DesignView::kMinTurnAngle, DesignView::kMaxTurnAngle);
  view.tilt_divisor = std::clamp(TiltDivisor(), DesignView::kMinTiltDivisor, DesignView::kMaxTiltDivisor);
  view.view_kind = ViewKindByte();
  view.chess = cpu_.Read8(Field(kGameKind)) == 0;
  view.labels = cpu_.Read8(Field(kLabelSwitch)) == 1;
  view.orientation = std::min<std::uint8_t>(Orientation(), 3);
  return view;
}

}  // namespace sixtyfour
