#pragma once
// Little-endian binary writing and reading for the save payload: Int32 values and strings
// prefixed with their UTF-8 byte length as a 7-bit variable-length number.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class BinaryWriter {
 public:
  explicit BinaryWriter(size_t capacity = 0) { data_.reserve(capacity); }
  void WriteInt32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) data_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  void WriteString(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      data_.push_back(static_cast<char>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    data_.push_back(static_cast<char>(n));
    data_.append(s);
  }
  const std::string& Data() const { return data_; }
  std::string Take() { return std::move(data_); }

 private:
  std::string data_;
};

// Reading past the end, or a length that cannot be right, is a parse error (std::runtime_error).
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view data) : data_(data) {}
  int32_t ReadInt32() {
    Need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<uint32_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::string ReadString() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw std::runtime_error("Bad string length");
      Need(1);
      auto b = static_cast<unsigned char>(data_[pos_++]);
      n |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    Need(n);
    std::string s(data_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  size_t Remaining() const { return data_.size() - pos_; }

 private:
  void Need(size_t n) const {
    if (n > data_.size() - pos_) throw std::runtime_error("Unexpected end of stream");
  }
  std::string_view data_;
  size_t pos_ = 0;
};
