#pragma once

// The one conversion between the core's UTF-8 texts and Qt's strings, for every Qt layer.

#include <QString>

#include <string>
#include <string_view>

namespace zorvel
{

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8Text(const QString &text)
{
    return text.toStdString();
}

} // namespace zorvel
