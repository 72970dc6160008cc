/*
 * Encrypts and decrypts byte strings with AES-128 in ECB mode through OpenSSL, and turns bytes
 * into Base64 text and back with its own bit shifting. Both cipher directions run through one
 * helper, which a flag switches between them; the Base64 half is independent of it and keeps no
 * state between calls. Apart from Base64 encoding, which accepts any bytes, the functions answer
 * unusable input with an empty optional and hand back no partial result.
 */
#include "engine/base/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr std::size_t blockSize = 16;

std::optional<std::string> aes128Ecb(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != aes128KeySize) return std::nullopt;
    // OpenSSL takes and reports lengths as int. Keeping one block in reserve means that the padded
    // size still fits in an int.
    if (input.size() > std::size_t(INT32_MAX) - blockSize) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // The IV is null because ECB uses none. Padding is left at OpenSSL's default, which is on.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so a full extra block is the worst case: 16 bytes of input
    // encrypt to 32.
    std::string output(input.size() + blockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0, finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         int(input.size())) != 1)
        return std::nullopt;
    // Fails on a partial last block or bad padding when decrypting.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
    // Cuts the spare room off: 20 bytes encrypt to 16 from the update and 16 from the final call,
    // so 32 of the 36 allocated bytes stay.
    output.resize(std::size_t(written) + std::size_t(finalWritten));
    return output;
}

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key) {
    return aes128Ecb(plain, key, true);
}

std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key) {
    // Padding gives even an empty text one whole block, so empty cipher data can't be a valid
    // result of encryption.
    if (cipher.empty() || cipher.size() % blockSize != 0) return std::nullopt;
    return aes128Ecb(cipher, key, false);
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Bytes past the end count as zero, which keeps the first byte in bits 16 to 23 even in a
        // short group.
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 characters and '=' takes the rest: the single byte 0x41 makes the
        // group 0x410000, whose sextets 16 and 16 give "QQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;    // characters in the current group of four
    int padding = 0;  // '=' seen; only allowed to end the last group
    for (char c : text) {
        if (isSkipped(c)) continue;
        if (c == '=') {
            // A single character carries 6 bits, less than one byte, so '=' can come third or
            // fourth only.
            if (count < 2) return std::nullopt;
            ++padding;
            group <<= 6;
        } else {
            const int v = sextet(c);
            if (v < 0 || padding > 0) return std::nullopt;
            group = (group << 6) | std::uint32_t(v);
        }
        if (++count < 4) continue;
        // "QQ==" has two '=' and yields one byte. "QR==" yields none: its group is 0x411000, and
        // the low 16 bits are not zero.
        const int bytes = 3 - padding;
        // The bits below the last whole byte must be zero in a well-formed text.
        if (padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
        for (int k = 0; k < bytes; ++k) out += char((group >> (16 - 8 * k)) & 0xFF);
        if (padding > 0) padding = 3;  // marks the end: nothing may follow
        group = 0;
        count = 0;
    }
    // A group left open means that the padding is missing, as in "QQ".
    if (count != 0) return std::nullopt;
    return out;
}

}  // namespace engine
