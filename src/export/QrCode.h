#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace tandrel::pdf {

// A QR code as a square of modules, dark or light, without its quiet zone.
struct QrCode {
  int size = 0;            // modules along a side
  std::vector<bool> dark;  // row by row
  bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// `text` (UTF-8) as a QR code in byte mode, with medium error correction where it fits and low
// where only that fits; nothing when it is too long for any QR code.
std::optional<QrCode> EncodeQr(const QByteArray& text);

}  // namespace tandrel::pdf
