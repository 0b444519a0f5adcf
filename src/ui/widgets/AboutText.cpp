/*
 * Reads the description from the Qt resource and decodes it for display.
 */
#include "ui/widgets/AboutText.h"

#include <QFile>
#include <QStringDecoder>

namespace tandrel {

QByteArray AboutTextBytes() {
  QFile resource(QStringLiteral(":/tandrel/about.txt"));
  // A missing resource gives empty bytes, and so empty text.
  if (!resource.open(QIODevice::ReadOnly)) return {};
  return resource.readAll();
}

QString AboutText() {
  QStringDecoder gbk("GBK");
  QString text = gbk.decode(AboutTextBytes());
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace tandrel
