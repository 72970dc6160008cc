// Base64 and AES-128-ECB, as the enciphered save form uses them: decoding never crashes, and what is
// enciphered deciphers to itself.
#include "FuzzTarget.h"
#include "engine/base/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::text(data, size);
    const std::string key = "0123456789abcdef";
    if (const auto decoded = engine::base64Decode(bytes)) {
        if (engine::base64Decode(engine::base64Encode(*decoded)) != *decoded) fuzz::fail("Base64 round trip");
        engine::aes128EcbDecrypt(*decoded, key);
    }
    engine::aes128EcbDecrypt(bytes, key);
    if (const auto cipher = engine::aes128EcbEncrypt(bytes, key)) {
        if (engine::aes128EcbDecrypt(*cipher, key) != std::string(bytes)) fuzz::fail("AES round trip");
    }
    // The first 16 bytes as the key, as a deployment's setting would give it.
    if (size >= 16) engine::aes128EcbDecrypt(bytes.substr(16), bytes.substr(0, 16));
    return 0;
}
