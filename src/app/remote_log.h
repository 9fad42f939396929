#pragma once

#include <string>

namespace vantrel {

// Sends one line about the run's outcome to the vendor's log endpoint (the
// settings' LogEndpoint; `endpoint` + "?log=" + the encoded text) as an HTTP GET
// with `agent` as the User-Agent. Nothing is read back and nothing that goes wrong here reaches the
// caller: without network, or with an unreachable endpoint, it simply returns.
void SendRemoteLog(const std::string& endpoint, const std::string& agent, const std::string& text);

}  // namespace vantrel
