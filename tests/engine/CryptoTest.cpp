/*
 * Checks AES-128 in ECB mode with padding, and Base64, against published vectors, round trips and
 * malformed input. The byte strings come from fromHex, and the NIST constants built with it serve
 * both the matching and the refusal tests. Decryption and decoding answer bad input with an empty
 * optional, so the refusal tests compare with std::nullopt.
 */
#include <gtest/gtest.h>

#include "engine/base/Crypto.h"

namespace {

using namespace engine;

std::string fromHex(std::string_view hex) {
    std::string out;
    // Takes two digits at a time and drops an odd last one. Written as i + 1 < size because size -
    // 1 would wrap around on an empty string.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// NIST SP 800-38A, F.1.1 ECB-AES128.
const std::string nistKey = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
// Four blocks of 16 bytes. ECB handles each block by itself, so a test below can cut one block out
// of the cipher text and decrypt it alone.
const std::string nistPlain = fromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const std::string nistCipher = fromHex(
    "3ad77bb40d7a3660a89ecaf32466ef97"
    "f5d3d58503b9699de785895a96fdbaaf"
    "43b1cd7f598ece23881b00e3ed030688"
    "7b0c785e27e8ad3f8223207104725dd4");

TEST(Aes128Ecb, MatchesPublishedVectors) {
    // FIPS-197 appendix C.1; whole blocks gain one block of padding after them.
    const auto fips = aes128EcbEncrypt(fromHex("00112233445566778899aabbccddeeff"),
                                       fromHex("000102030405060708090a0b0c0d0e0f"));
    ASSERT_TRUE(fips);
    EXPECT_EQ(fips->size(), 32u);
    EXPECT_EQ(fips->substr(0, 16), fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));

    const auto nist = aes128EcbEncrypt(nistPlain, nistKey);
    ASSERT_TRUE(nist);
    EXPECT_EQ(nist->size(), 80u);
    // The published vector has no padding, so only the first 64 of the 80 bytes can be compared.
    EXPECT_EQ(nist->substr(0, 64), nistCipher);
    EXPECT_EQ(aes128EcbDecrypt(*nist, nistKey), nistPlain);
}

TEST(Aes128Ecb, RoundTripsEveryPaddingLength) {
    const std::string key = "0123456789abcdef";
    // Lengths 0 to 33 cross two block boundaries: 15 bytes give 16, 16 give 32 and 33 give 48. A
    // full block still gains padding, since otherwise its last byte could be taken for a pad
    // count.
    for (size_t n = 0; n <= 33; ++n) {
        const std::string plain(n, char('a' + n % 26));
        const auto cipher = aes128EcbEncrypt(plain, key);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(aes128EcbDecrypt(*cipher, key), plain) << n;
    }
    const std::string text = "{\"name\":\"剑客\",\"money\":1E+15}";
    EXPECT_EQ(aes128EcbDecrypt(aes128EcbEncrypt(text, key).value(), key), text);
}

TEST(Aes128Ecb, RefusesBadKeysLengthsAndPadding) {
    const std::string key = "0123456789abcdef";
    // The text is exactly 16 bytes, so the cipher is two blocks; the cases below cut it to 15
    // bytes or stretch it to 33.
    const std::string cipher = aes128EcbEncrypt("secret save data", key).value();
    struct Case {
        const char* name;
        std::string data, key;
    };
    const Case cases[] = {
        {"short key", cipher, "0123456789abcde"},
        {"long key", cipher, "0123456789abcdef0"},
        {"empty", "", key},
        {"partial block", cipher.substr(0, 15), key},
        {"one byte over", cipher + "x", key},
        {"wrong key", cipher, "fedcba9876543210"},
        // The first NIST block decrypts to a last byte of 0x2a: no valid padding.
        {"pad byte too large", nistCipher.substr(0, 16), nistKey},
        // The fourth ends in 0x10 but the other fifteen bytes are not 0x10.
        {"pad bytes differ", nistCipher.substr(48, 16), nistKey},
    };
    // A wrong key shows only through the padding it yields. Key and cipher are fixed here, so the
    // outcome is the same on each run.
    for (const auto& c : cases) EXPECT_EQ(aes128EcbDecrypt(c.data, c.key), std::nullopt) << c.name;

    EXPECT_EQ(aes128EcbEncrypt("x", "short"), std::nullopt);
    EXPECT_EQ(aes128EcbEncrypt("x", ""), std::nullopt);
}

TEST(Base64, MatchesRfc4648Vectors) {
    struct Case {
        std::string bytes, text;
    };
    // The length modulo 3 decides the padding. "f" is 01100110, split into 011001 (Z) and 10
    // filled up to 100000 (g), then two signs. The fbff row reaches values 62 and 63, which are +
    // and /.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {fromHex("fbff"), "+/8="},
        {fromHex("00ff10"), "AP8Q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
    // Includes the zero byte and those above 127. 256 is 85 groups of three and one byte over, so
    // the text also ends in padding.
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, DecodeRefusesMalformedText) {
    const char* bad[] = {
        "Zg=",           // missing padding
        "Zg",            // no padding
        "Z",             // a lone character
        "Z===",          // too much padding
        "====",          // padding only
        "Zm9v!",         // outside the alphabet
        "Zm=v",          // data after padding
        "=Zm9",          // padding first
        "Zm9vYg==Zm9v",  // a group after the padded one
        "Zm9vYg===",     // padding past the group
        "Zh==",          // leftover bits set
        "Zm9=",          // leftover bits set
        "-_8=",          // URL alphabet
        "Zm9v\xC3\xA9",  // non-ASCII
    };
    for (const char* text : bad) EXPECT_EQ(base64Decode(text), std::nullopt) << text;
    // The explicit length keeps the zero byte inside the text; as a plain C string it would end
    // after "Zm".
    EXPECT_EQ(base64Decode(std::string("Zm\0v", 4)), std::nullopt);
}

TEST(Base64, DecodeSkipsLineBreaksAndSpaces) {
    EXPECT_EQ(base64Decode("Zm9v\nYmFy\r\n"), "foobar");
    // Blanks are skipped inside a group too, so this reads as "Zm8=".
    EXPECT_EQ(base64Decode(" Zm 8= \t"), "fo");
}

}  // namespace
