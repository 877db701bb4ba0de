/*
 * Answers requests on the page origin's scheme through a ServeAsset callback. Registration derives
 * the scheme name from the origin, sets its security traits and gives WebKit a record holding the
 * origin and callback. That record comes back with each request, and the served body, status and
 * type are turned into a stream-backed response.
 */
#include "platform/asset_scheme.h"

#include <webkit2/webkit2.h>

namespace quorvanta::platform {
namespace {

struct Scheme {
  std::string origin;
  ServeAsset serve;
};

void answer(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<Scheme*>(data);
  Served served = scheme->serve(webkit_uri_scheme_request_get_uri(request));
  // WebKit may read the stream after this function returns, so the body sits on the heap and is
  // tied to the stream's lifetime. The stream's own release callback does nothing, since the
  // string owns the bytes.
  auto* bytes = new std::string(std::move(served.body));
  GInputStream* stream =
      g_memory_input_stream_new_from_data(bytes->data(), static_cast<gssize>(bytes->size()), [](gpointer) {});
  g_object_set_data_full(G_OBJECT(stream), "quorvanta-body", bytes,
                         [](gpointer b) { delete static_cast<std::string*>(b); });
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes->size()));
  webkit_uri_scheme_response_set_status(response, served.status, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", served.content_type.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", scheme->origin.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_response_set_content_type(response, served.content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* profile, const std::string& origin, ServeAsset serve) {
  const std::string name = origin.substr(0, origin.find(':'));
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(profile);
  // Secure and CORS-enabled, never "local": module scripts would not run.
  webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
  // The record must outlive this call, so WebKit holds it and deletes it through the callback
  // given last.
  webkit_web_context_register_uri_scheme(profile, name.c_str(), &answer, new Scheme{origin, std::move(serve)},
                                         [](gpointer data) { delete static_cast<Scheme*>(data); });
}

}  // namespace quorvanta::platform
