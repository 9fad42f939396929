/*
 * Keeps parameters in a plain list searched from the front, so a lookup of a repeated name reaches
 * only its first entry.
 */
#include "sqlengine/connection/dbc_params.h"

#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel::sqlengine {

// The reference returned holds only until the next Add or Clear, because the list may move its
// items as it grows.
TParam& TParams::Add(std::string name) {
  FItems.push_back(TParam{std::move(name), fb::Value()});
  return FItems.back();
}

TParam* TParams::FindParam(std::string_view name) {
  for (TParam& param : FItems) {
    if (SameTextAnsi(param.Name, name)) return &param;
  }
  return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) {
  TParam* param = FindParam(name);
  if (param == nullptr) throw VantrelError("Parameter \"" + std::string(name) + "\" not found");
  return *param;
}

}  // namespace vantrel::sqlengine
