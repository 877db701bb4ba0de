// The API proxy's pure rules: candidate servers, method, header filters, the HTML test.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"

namespace quorvanta::commands::proxy {

// An absolute http:// or https:// URL alone; otherwise each server origin + the path.
std::vector<std::string> candidate_urls(std::string_view url, std::span<const std::string> servers);

// "POST", "PUT", "PATCH", "DELETE", "HEAD" or "OPTIONS" after full Unicode upper-casing; else "GET".
std::string_view method_for(std::string_view method);

// Whether a page may not set the header `lower_name`: host, origin, framing, hop-by-hop,
// proxy-* and cookie.
bool is_forbidden_header(std::string_view lower_name);

// The page's headers that may be sent, names lower-cased: no forbidden one, no invalid name or
// value.
std::vector<platform::http::Header> outgoing_headers(const std::map<std::string, std::string>& headers);

// Lower-case name to value; values that are not visible ASCII or tab are left out and a
// later valid value of a name replaces an earlier one.
std::map<std::string, std::string> response_headers(const std::vector<platform::http::Header>& headers);

bool is_header_name(std::string_view name);

// Bytes of leading Unicode white space in UTF-8 text.
std::size_t leading_white_space(std::string_view text);

// The answer is an HTML page: a text/html content type, or a body that starts (after
// white space) with "<!doctype html" or "<html", ASCII letters in any case.
bool looks_like_html(std::string_view content_type, std::string_view body_text);

}  // namespace quorvanta::commands::proxy
