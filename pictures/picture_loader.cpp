#include "pictures/picture_loader.h"

#include "platform/segment_access.h"

namespace sixtyfour::pictures {

namespace {

constexpr std::uint8_t kDos = 0x21;
constexpr std::uint8_t kOpen = 0x3D;
constexpr std::uint8_t kReadAccess = 0x00;
constexpr std::uint8_t kRead = 0x3F;
constexpr std::uint8_t kClose = 0x3E;

}  // namespace

bool PictureLoader::Load(PictureRecord record, FarPtr destination) {
  Registers open;
  open.set_ax(kOpen, kReadAccess);
  open.ds = data_;
  open.dx = RecordPath(record);
  cpu_.Int86(kDos, open);
  if (open.Flag(flag::kCarry)) return false;
  const std::uint16_t handle = open.ax;

  Registers read;
  read.set_ax(kRead, 0);
  read.bx = handle;
  read.cx = SegmentAccess(cpu_, data_).Read16(RecordOffset(record) + kRecordCount);
  read.ds = destination.segment;
  read.dx = destination.offset;
  cpu_.Int86(kDos, read);

  Registers close;
  close.set_ax(kClose, 0);
  close.bx = handle;
  cpu_.Int86(kDos, close);

  // A read that fails once the file is open counts as a failed load, as a failed open does.
  if (read.Flag(flag::kCarry)) return false;
  bytes_read_ = read.ax;
  return true;
}

}  // namespace sixtyfour::pictures
