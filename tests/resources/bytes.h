#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <optional>
#include <utility>

// Little-endian fields of a byte buffer, as Windows resource and icon files store them; a read
// past the end yields nothing.
class Bytes {
public:
    explicit Bytes(QByteArray data) : data_(std::move(data)) {}
    qsizetype size() const { return data_.size(); }
    QByteArray mid(qsizetype offset, qsizetype length) const { return data_.mid(offset, length); }

    template <typename T>
    std::optional<T> at(qsizetype offset) const {
        if (offset < 0 || offset + qsizetype(sizeof(T)) > data_.size()) {
            return std::nullopt;
        }
        return qFromLittleEndian<T>(data_.constData() + offset);
    }

    // A zero-terminated UTF-16 text; `end` is set past its terminator.
    std::optional<QString> text(qsizetype offset, qsizetype& end) const {
        QString s;
        for (;; offset += 2) {
            const auto unit = at<quint16>(offset);
            if (!unit) {
                return std::nullopt;
            }
            if (*unit == 0) {
                end = offset + 2;
                return s;
            }
            s.append(QChar(*unit));
        }
    }

private:
    QByteArray data_;
};
