// The view settings: turn angle, tilt divisor, view kind, game kind, label switch, orientation and
// piece set number, each a variable of the board area laid out as the 9-byte record of services
// 21 and 22. The orientation is held as its record value plus 1.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"

namespace sixtyfour {

enum class ViewKind : std::uint8_t {
  kFlat = 2,
  kPerspective = 3,
};

// The values a board build works with, inside the ranges its formulas and tables hold for.
struct DesignView {
  static constexpr std::int16_t kMinTurnAngle = -20;
  static constexpr std::int16_t kMaxTurnAngle = 19;
  static constexpr std::uint16_t kMinTiltDivisor = 22;
  static constexpr std::uint16_t kMaxTiltDivisor = 45;

  std::int16_t turn_angle = 0;
  std::uint16_t tilt_divisor = kMaxTiltDivisor;
  std::uint8_t view_kind = 0;     // 2 flat, 3 perspective, others the perspective geometry alone
  bool chess = true;              // game kind 0
  bool labels = false;            // label switch 1
  std::uint8_t orientation = 0;   // 0..3

  bool Flat() const { return view_kind == static_cast<std::uint8_t>(ViewKind::kFlat); }
  bool Perspective() const { return view_kind == static_cast<std::uint8_t>(ViewKind::kPerspective); }
};

class ViewSettings {
 public:
  static constexpr std::uint16_t kRecordBytes = 9;

  ViewSettings(Cpu& cpu, std::uint16_t data_segment) : cpu_(cpu), data_(cpu, data_segment) {}

  // Program start: every field 0, so the orientation reads 255.
  void Load();

  // Service 21: the record, orientation as its held value minus 1, written to `to`.
  void ReadRecord(FarPtr to);
  // Service 22: the nine bytes at `from` stored unchecked, the orientation as its value plus 1.
  void WriteRecord(FarPtr from);

  std::int16_t TurnAngle();
  std::uint16_t TiltDivisor();
  std::uint8_t ViewKindByte();
  std::uint8_t Orientation();
  void SetTurnAngle(std::int16_t degrees);
  void SetTiltDivisor(std::uint16_t divisor);
  void SetViewKind(ViewKind kind);
  void SetOrientation(std::uint8_t orientation);

  // The fields as a board build uses them.
  DesignView Design();

 private:
  // The data segment offset of the record's byte `offset`.
  static std::uint16_t Field(std::uint16_t offset);

  Cpu& cpu_;
  SegmentAccess data_;
};

}  // namespace sixtyfour
