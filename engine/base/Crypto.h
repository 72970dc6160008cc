// The save cipher: AES-128 in ECB mode with PKCS#7 padding, and Base64 (RFC 4648, standard alphabet).
// Byte strings are held in std::string. Keys come from settings, never from code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t aes128KeySize = 16;

// Nothing when the key is not 16 bytes.
std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key);
// Nothing when the key is not 16 bytes, the data is not a whole number of blocks, or the padding is
// wrong (which is what a wrong key almost always gives).
std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key);

std::string base64Encode(std::string_view bytes);
// Nothing for characters outside the alphabet, missing or misplaced '=' padding, or leftover bits that
// are not zero. Spaces, tabs and line breaks are skipped.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
