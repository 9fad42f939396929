/*
 * Converts between the program's values and the raw message buffers of the Firebird interface. On
 * the way in, InputMessage adapts the described parameter types to the values, lets the builder
 * compute the layout and then fills the buffer. On the way out, RowDecoder records the column
 * layout once and uses it to decode each message. Blob columns hold only an id in the message, so
 * their contents travel through separate calls on the attachment and transaction in the
 * BlobContext.
 */
#include "platform/firebird/message_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vantrel::fb {
namespace {

using Firebird::IMessageMetadata;
using Firebird::IMetadataBuilder;

// Copies the bytes because a message is a plain byte buffer; casting the pointer would break the
// aliasing rules and could misread unaligned data.
template <class T>
T Read(const unsigned char* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

template <class T>
void Write(unsigned char* data, T value) {
  std::memcpy(data, &value, sizeof value);
}

// The server's number for the character set NONE: bytes without conversion.
constexpr unsigned kCharSetNone = 0;

bool IsTextType(unsigned type) { return type == SQL_TEXT || type == SQL_VARYING; }

// The longest text a VARYING parameter carries: its length field has 16 bits and
// the server takes no more than this; anything longer would arrive cut.
constexpr size_t kMaxVaryingBytes = 32765;

// The digits of `value` with the decimal point `-scale` places from the right.
std::string ScaledText(std::int64_t value, int scale) {
  // A positive scale appends zeros: 5 with scale 2 becomes "500", while 0 stays "0".
  if (scale >= 0) {
    std::string text = std::to_string(value);
    if (value != 0) text.append(static_cast<size_t>(scale), '0');
    return text;
  }
  const bool negative = value < 0;
  // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart in the
  // signed type.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  const size_t places = static_cast<size_t>(-scale);
  // Pads so that at least one digit stands before the point: -5 with scale -2 goes from "5" to
  // "005", then "0.05", and returns as "-0.05".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return negative ? "-" + digits : digits;
}

// Reads the whole blob into memory, piece by piece, within the transaction of the context.
std::string BlobText(const BlobContext& context, ISC_QUAD id) {
  Status status(context.client);
  Ref<Firebird::IBlob> blob(context.attachment->openBlob(status.Get(), context.transaction, &id, 0, nullptr));
  status.Check();
  std::string text;
  std::vector<char> segment(32768);
  for (;;) {
    unsigned length = 0;
    const int result =
        blob->getSegment(status.Get(), static_cast<unsigned>(segment.size()), segment.data(), &length);
    status.Check();
    // RESULT_SEGMENT means the buffer was too small for the rest of the segment; its bytes are
    // valid and the next call continues there. Other results end the loop.
    if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT) break;
    text.append(segment.data(), length);
  }
  blob->close(status.Get());
  status.Check();
  (void)blob.release();  // a successful close consumed our reference
  return text;
}

ISC_QUAD CreateBlob(const BlobContext& context, const std::string& bytes) {
  Status status(context.client);
  ISC_QUAD id{};
  Ref<Firebird::IBlob> blob(context.attachment->createBlob(status.Get(), context.transaction, &id, 0, nullptr));
  status.Check();
  constexpr size_t kSegment = 32768;
  // Splits the data to fit the segment size: 70000 bytes go out as 32768, 32768 and 4464. Empty
  // text writes no segment and gives an empty blob.
  for (size_t pos = 0; pos < bytes.size(); pos += kSegment) {
    const size_t length = std::min(kSegment, bytes.size() - pos);
    blob->putSegment(status.Get(), static_cast<unsigned>(length), bytes.data() + pos);
    status.Check();
  }
  // The id is handed out only after the close succeeded, so a message never refers to a
  // half-written blob.
  blob->close(status.Get());
  status.Check();
  (void)blob.release();
  return id;
}

std::string DateText(Firebird::IUtil* util, ISC_DATE date) {
  unsigned year = 0, month = 0, day = 0;
  util->decodeDate(date, &year, &month, &day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04u", day, month, year);
  return buffer;
}

// Fractions of a second are decoded but dropped, so 13:05:09.5 becomes "13:05:09".
std::string TimeText(Firebird::IUtil* util, ISC_TIME time) {
  unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
  util->decodeTime(time, &hours, &minutes, &seconds, &fractions);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", hours, minutes, seconds);
  return buffer;
}

}  // namespace

// Works in two passes. The first sets types and lengths, since these decide the offsets; the
// second writes the values at the offsets of the finished metadata. The described metadata must
// cover at least as many parameters as there are values.
InputMessage::InputMessage(const BlobContext& context, IMessageMetadata* described,
                           const std::vector<Value>& values) {
  Status status(context.client);
  Ref<IMetadataBuilder> builder(described->getBuilder(status.Get()));
  status.Check();
  const unsigned count = static_cast<unsigned>(values.size());
  std::vector<unsigned> described_types(count);
  for (unsigned i = 0; i < count; ++i) {
    // The low bit of a type code only says that nulls are allowed; without it the code compares
    // equal to the SQL_ constants.
    described_types[i] = described->getType(status.Get(), i) & ~1u;
    status.Check();
    const Value& value = values[i];
    // A null, or text meant for a blob, matches no branch here and keeps the described type.
    if (std::holds_alternative<std::int64_t>(value)) {
      builder->setType(status.Get(), i, SQL_INT64);
      builder->setLength(status.Get(), i, sizeof(std::int64_t));
      builder->setScale(status.Get(), i, 0);
    } else if (std::holds_alternative<double>(value)) {
      builder->setType(status.Get(), i, SQL_DOUBLE);
      builder->setLength(status.Get(), i, sizeof(double));
      builder->setScale(status.Get(), i, 0);
    } else if (const auto* text = std::get_if<std::string>(&value); text && described_types[i] != SQL_BLOB) {
      // Checked before the length is narrowed to 16 bits further down, so that cast cannot lose
      // anything.
      if (text->size() > kMaxVaryingBytes) {
        throw FbError("The text of parameter " + std::to_string(i + 1) + " has " + std::to_string(text->size()) +
                      " bytes; a text parameter holds at most " + std::to_string(kMaxVaryingBytes));
      }
      // Text keeps the parameter's character set, so its bytes pass unchanged.
      if (!IsTextType(described_types[i])) builder->setCharSet(status.Get(), i, kCharSetNone);
      builder->setType(status.Get(), i, SQL_VARYING);
      // Empty text still declares one byte; its real length of 0 is written into the message.
      builder->setLength(status.Get(), i, static_cast<unsigned>(std::max<size_t>(text->size(), 1)));
    }
    status.Check();
  }
  metadata_.reset(builder->getMetadata(status.Get()));
  status.Check();
  // Zero-filled, so the data bytes of a null parameter have a defined content.
  buffer_.assign(metadata_->getMessageLength(status.Get()), 0);
  status.Check();

  for (unsigned i = 0; i < count; ++i) {
    const unsigned offset = metadata_->getOffset(status.Get(), i);
    const unsigned null_offset = metadata_->getNullOffset(status.Get(), i);
    status.Check();
    const Value& value = values[i];
    // The null indicator is -1 for null and 0 for a present value.
    Write<std::int16_t>(&buffer_[null_offset], IsNull(value) ? -1 : 0);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      Write(&buffer_[offset], *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
      Write(&buffer_[offset], *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      if (described_types[i] == SQL_BLOB) {
        Write(&buffer_[offset], CreateBlob(context, *text));
      } else {
        // A VARYING value is a two-byte length followed by the bytes, without a terminator.
        Write<std::uint16_t>(&buffer_[offset], static_cast<std::uint16_t>(text->size()));
        std::memcpy(&buffer_[offset + 2], text->data(), text->size());
      }
    }
  }
}

// Copies what decoding needs out of the metadata, so the metadata is not used afterwards. The
// client is kept by reference and must outlive the decoder.
RowDecoder::RowDecoder(const ClientLibrary& client, IMessageMetadata* metadata) : client_(client) {
  Status status(client);
  const unsigned count = metadata->getCount(status.Get());
  status.Check();
  for (unsigned i = 0; i < count; ++i) {
    Column column{};
    column.type = metadata->getType(status.Get(), i) & ~1u;
    column.scale = metadata->getScale(status.Get(), i);
    column.length = metadata->getLength(status.Get(), i);
    column.offset = metadata->getOffset(status.Get(), i);
    column.null_offset = metadata->getNullOffset(status.Get(), i);
    const char* alias = metadata->getAlias(status.Get(), i);
    status.Check();
    names_.emplace_back(alias != nullptr ? alias : "");
    columns_.push_back(column);
  }
  message_length_ = metadata->getMessageLength(status.Get());
  status.Check();
}

std::vector<Value> RowDecoder::Decode(const unsigned char* message, const BlobContext& context) const {
  std::vector<Value> row;
  row.reserve(columns_.size());
  for (const Column& column : columns_) {
    // Tested first, since the data bytes of a null column carry no value.
    if (Read<std::int16_t>(message + column.null_offset) != 0) {
      row.emplace_back();
    } else {
      row.push_back(DecodeColumn(column, message + column.offset, context));
    }
  }
  return row;
}

Value RowDecoder::DecodeColumn(const Column& column, const unsigned char* data, const BlobContext& context) const {
  Firebird::IUtil* util = client_.Util();
  // Unscaled numbers stay integers; with a scale they become text, which keeps every digit: 12345
  // with scale -2 gives "123.45".
  auto integer = [&](std::int64_t number) -> Value {
    if (column.scale == 0) return number;
    return ScaledText(number, column.scale);
  };
  switch (column.type) {
    case SQL_TEXT:
      // Takes the full column width, so the blanks that pad a CHAR value are kept.
      return std::string(reinterpret_cast<const char*>(data), column.length);
    case SQL_VARYING:
      return std::string(reinterpret_cast<const char*>(data) + 2, Read<std::uint16_t>(data));
    case SQL_SHORT:
      return integer(Read<std::int16_t>(data));
    case SQL_LONG:
      return integer(Read<std::int32_t>(data));
    case SQL_INT64:
      return integer(Read<std::int64_t>(data));
    case SQL_FLOAT:
      return static_cast<double>(Read<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Read<double>(data);
    case SQL_BOOLEAN:
      // Booleans have no type of their own among the values and become 1 or 0.
      return std::int64_t{data[0] != 0 ? 1 : 0};
    case SQL_TYPE_DATE:
      return DateText(util, Read<ISC_DATE>(data));
    case SQL_TYPE_TIME:
      return TimeText(util, Read<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
      const auto stamp = Read<ISC_TIMESTAMP>(data);
      return DateText(util, stamp.timestamp_date) + " " + TimeText(util, stamp.timestamp_time);
    }
    case SQL_BLOB:
      // Calls the server during decoding, so the attachment and transaction must still be usable
      // here.
      return BlobText(context, Read<ISC_QUAD>(data));
    case SQL_NULL:
      return Value();
    default:
      // Raised only when a non-null value of such a type is decoded; nulls are handled before this
      // call.
      throw FbError("Column type " + std::to_string(column.type) + " is not supported");
  }
}

}  // namespace vantrel::fb
