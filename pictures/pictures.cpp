#include "pictures/pictures.h"

#include "pictures/find_body.h"
#include "pictures/picture_slicer.h"
#include "platform/bios_data_area.h"
#include "platform/segment_access.h"

namespace sixtyfour::pictures {

Pictures::Pictures(Cpu& cpu, Screen& screen, PictureOps& ops, const PicturePaths& paths, const ResidentLayout& layout)
    : cpu_(cpu),
      screen_(screen),
      ops_(ops),
      paths_(paths),
      piece_set_digit_(PieceSetDigit(paths)),
      data_(layout.data),
      icon_strip_(layout.icon_strip),
      file_buffer_{layout.file_buffer, 0},
      loader_(cpu, layout.data) {}

void Pictures::WriteRecords() { pictures::WriteRecords(cpu_, data_, paths_); }

std::optional<PictureBody> Pictures::Body(std::uint16_t end_of_data) {
  const std::optional<std::uint16_t> body = FindBody(cpu_, file_buffer_, end_of_data);
  if (!body) return std::nullopt;
  return PictureBody{file_buffer_, *body, end_of_data};
}

void Pictures::WaitTicks(std::uint16_t ticks) {
  SegmentAccess bios(cpu_, bda::kTickCount.segment);
  const auto target = static_cast<std::uint16_t>(bios.Read16(bda::kTickCount.offset) + ticks);
  while (static_cast<std::int16_t>(bios.Read16(bda::kTickCount.offset) - target) < 0) cpu_.Poll();
}

// BUGFIX (here and below): a file that cannot be read, or that has no body, is neither shown nor
// cut; the screen and the images stay as they were, as service 23 keeps them for a missing set.
void Pictures::TitleSequence() {
  if (loader_.Load(PictureRecord::kTitle, file_buffer_)) {
    if (auto body = Body(loader_.BytesRead())) ops_.ShowTitle(*body);
  }
  WaitTicks(kTitleTicks);
  piece_set_end_.reset();
  if (loader_.Load(PictureRecord::kPieceSet, file_buffer_)) piece_set_end_ = loader_.BytesRead();
  loader_.Load(PictureRecord::kFont, FarPtr{data_, data::kFontArea});
}

void Pictures::Slice() { Slice(piece_set_end_); }

void Pictures::Slice(std::optional<std::uint16_t> piece_set_end) {
  ops_.ClearBeforeDecode();
  ops_.HideSlicing();
  if (piece_set_end) {
    if (auto body = Body(*piece_set_end)) {
      ops_.DecodeForCutting(*body);
      CutPieceSet(cpu_, screen_, ops_, data_);
    }
  }
  if (loader_.Load(PictureRecord::kInterface, file_buffer_)) {
    if (auto body = Body(loader_.BytesRead())) {
      ops_.ClearBeforeDecode();
      ops_.DecodeForCutting(*body);
      CutInterface(cpu_, screen_, ops_, data_, icon_strip_);
    }
  }
  ops_.EndSlicing();
}

void Pictures::ShowAdvert(FarPtr host_path) {
  // BUGFIX: the host's path is copied only when its NUL lies within the 21-byte path area; a
  // longer one would overrun the record, so nothing is copied, read or shown.
  SegmentAccess host(cpu_, host_path.segment);
  std::uint16_t length = 0;
  while (length < kPathBytes && host.Read8(host_path.offset + length) != 0) ++length;
  if (length == kPathBytes) return;
  SegmentAccess data(cpu_, data_);
  const std::uint16_t path = RecordPath(PictureRecord::kAdvert);
  for (std::uint16_t i = 0; i <= length; ++i) data.Write8(path + i, host.Read8(host_path.offset + i));

  ops_.PrepareAdvert();
  if (loader_.Load(PictureRecord::kAdvert, file_buffer_)) {
    if (auto body = Body(loader_.BytesRead())) ops_.ShowAdvert(*body);
  }
  screen_.SetStandardPalette();
}

void Pictures::LoadPieceSet() {
  SegmentAccess data(cpu_, data_);
  const auto number = data.Read8(kPieceSetNumber);
  data.Write8(piece_set_digit_, static_cast<std::uint8_t>('1' + number));
  screen_.ResetVisiblePageOffset();
  if (!loader_.Load(PictureRecord::kPieceSet, file_buffer_)) return;
  Slice(loader_.BytesRead());
  screen_.SetStandardPalette();
}

}  // namespace sixtyfour::pictures
