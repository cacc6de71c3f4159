// asio's non-template code, compiled once for the whole client (ASIO_SEPARATE_COMPILATION)
// instead of inline in every source that includes asio.
#include <asio/impl/src.hpp>
