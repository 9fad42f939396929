#pragma once

#include <string>

namespace vantrel {

// GETs `url` (http or https, up to five redirects) as `agent` and drops the answer
// once its headers are in. The outcome is not reported: the request is a notice
// to the server, and nothing the caller does depends on it. Gives up after a few
// seconds, so an unreachable server cannot hold the caller up for long.
void SendOneWayRequest(const std::string& url, const std::string& agent);

}  // namespace vantrel
