// Name and version shown by `orvalen --version`.
namespace orv { const char* AppVersion() { return "0.1"; } }
