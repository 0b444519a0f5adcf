#include "export/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace tandrel::pdf {

namespace {

// ECI 26 says the bytes are UTF-8, so that a reader does not take Chinese for another code.
constexpr unsigned int kUtf8Eci = 26;

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrOwner = std::unique_ptr<QRcode, QrFree>;
struct InputFree {
  void operator()(QRinput* input) const { QRinput_free(input); }
};
using InputOwner = std::unique_ptr<QRinput, InputFree>;

QrOwner Encode(const QByteArray& text, QRecLevel level) {
  const InputOwner input(QRinput_new2(0, level));
  if (!input || QRinput_appendECIheader(input.get(), kUtf8Eci) != 0 ||
      QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()),
                     reinterpret_cast<const unsigned char*>(text.constData())) != 0) {
    return nullptr;
  }
  return QrOwner(QRcode_encodeInput(input.get()));
}

}  // namespace

std::optional<QrCode> EncodeQr(const QByteArray& text) {
  // Medium correction survives a fold or a smudge on paper; low holds more answers.
  QrOwner code = Encode(text, QR_ECLEVEL_M);
  if (!code) code = Encode(text, QR_ECLEVEL_L);
  if (!code) return std::nullopt;
  QrCode qr;
  qr.size = code->width;
  qr.dark.reserve(static_cast<std::size_t>(qr.size) * static_cast<std::size_t>(qr.size));
  for (int i = 0; i < qr.size * qr.size; ++i) qr.dark.push_back((code->data[i] & 1U) != 0);
  return qr;
}

}  // namespace tandrel::pdf
