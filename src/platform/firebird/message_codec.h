#pragma once

#include <firebird/Interface.h>

#include <string>
#include <vector>

#include "platform/firebird/client_library.h"
#include "platform/firebird/value.h"

namespace vantrel::fb {

// What a message codec needs to read or write blobs.
struct BlobContext {
  const ClientLibrary& client;
  Firebird::IAttachment* attachment;
  Firebird::ITransaction* transaction;
};

// The input message of one execution: the statement's described parameters
// with each value's own type, so the server converts (an integer to a numeric,
// text to a date); text for a blob parameter is written into a new blob.
class InputMessage {
 public:
  InputMessage(const BlobContext& context, Firebird::IMessageMetadata* described, const std::vector<Value>& values);

  Firebird::IMessageMetadata* Metadata() const { return metadata_.get(); }
  unsigned char* Buffer() { return buffer_.data(); }

 private:
  Ref<Firebird::IMessageMetadata> metadata_;
  std::vector<unsigned char> buffer_;
};

// Turns output messages into rows of values: integers stay integers, scaled
// numerics become exact decimal text, dates and times text in the program's
// format (dd/mm/yyyy hh:nn:ss), text and blobs their bytes.
class RowDecoder {
 public:
  RowDecoder(const ClientLibrary& client, Firebird::IMessageMetadata* metadata);

  const std::vector<std::string>& Names() const { return names_; }
  unsigned MessageLength() const { return message_length_; }
  std::vector<Value> Decode(const unsigned char* message, const BlobContext& context) const;

 private:
  struct Column {
    unsigned type;
    int scale;
    unsigned length;
    unsigned offset;
    unsigned null_offset;
  };
  Value DecodeColumn(const Column& column, const unsigned char* data, const BlobContext& context) const;

  const ClientLibrary& client_;
  std::vector<std::string> names_;
  std::vector<Column> columns_;
  unsigned message_length_ = 0;
};

}  // namespace vantrel::fb
