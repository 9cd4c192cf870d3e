/*
 * Computes MD5 digests incrementally. Input goes through update, which counts the bits, holds back
 * an incomplete 64-byte block and passes each full one to transform, where it is mixed into four
 * state words. Finalizing pads the message, appends its bit length and turns the state into the
 * digest bytes, which hexdigest prints. The finalized flag governs the order: later input is
 * ignored, and no digest text is given before it is set. The one-shot constructor and the free
 * function run the whole sequence themselves.
 */
#include "campaign/md5.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// Per-round shift amounts of RFC 1321.
constexpr std::uint32_t S11 = 7, S12 = 12, S13 = 17, S14 = 22;
constexpr std::uint32_t S21 = 5, S22 = 9, S23 = 14, S24 = 20;
constexpr std::uint32_t S31 = 4, S32 = 11, S33 = 16, S34 = 23;
constexpr std::uint32_t S41 = 6, S42 = 10, S43 = 15, S44 = 21;

// Selects bit by bit: where x has a 1 the result takes the bit of y, elsewhere that of z.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// n must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined; the amounts used
// here run from 4 to 23.
inline std::uint32_t rotateLeft(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

// One step of round 1: only the first argument changes. The calls rotate a, b, c and d so that
// each step builds on the word just computed; their order therefore matters.
inline void FF(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               std::uint32_t s, std::uint32_t ac)
{
    a = rotateLeft(a + F(b, c, d) + x + ac, s) + b;
}

inline void GG(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               std::uint32_t s, std::uint32_t ac)
{
    a = rotateLeft(a + G(b, c, d) + x + ac, s) + b;
}

inline void HH(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               std::uint32_t s, std::uint32_t ac)
{
    a = rotateLeft(a + H(b, c, d) + x + ac, s) + b;
}

inline void II(std::uint32_t &a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               std::uint32_t s, std::uint32_t ac)
{
    a = rotateLeft(a + I(b, c, d) + x + ac, s) + b;
}

} // namespace

MD5::MD5()
{
    init();
}

MD5::MD5(const std::string &text)
{
    init();
    // Lengths are 32-bit counts: feed longer texts in pieces.
    const char *data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // The cap makes the narrowing cast lossless and is a multiple of the block size, so full
        // pieces leave nothing buffered.
        const size_type piece = static_cast<size_type>(std::min<std::size_t>(left, 0x40000000u));
        update(data, piece);
        data += piece;
        left -= piece;
    }
    finalize();
}

// Gives every member its starting value, as none has an initializer; it must run before update,
// which reads the flag and the count.
void MD5::init()
{
    m_finalized = false;
    std::memset(m_buffer, 0, sizeof m_buffer);
    m_count[0] = 0;
    m_count[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_digest, 0, sizeof m_digest);
}

// Reads words low byte first whatever the machine's byte order: 01 02 03 04 becomes 0x04030201.
// The length counts bytes and must be a multiple of 4.
void MD5::decode(std::uint32_t output[], const std::uint8_t input[], size_type length)
{
    for (size_type i = 0, j = 0; j < length; ++i, j += 4)
        output[i] = std::uint32_t(input[j]) | (std::uint32_t(input[j + 1]) << 8)
                    | (std::uint32_t(input[j + 2]) << 16) | (std::uint32_t(input[j + 3]) << 24);
}

void MD5::encode(std::uint8_t output[], const std::uint32_t input[], size_type length)
{
    for (size_type i = 0, j = 0; j < length; ++i, j += 4) {
        output[j] = std::uint8_t(input[i] & 0xff);
        output[j + 1] = std::uint8_t((input[i] >> 8) & 0xff);
        output[j + 2] = std::uint8_t((input[i] >> 16) & 0xff);
        output[j + 3] = std::uint8_t((input[i] >> 24) & 0xff);
    }
}

void MD5::transform(const std::uint8_t block[BlockSize])
{
    // Work on copies: the old state is needed again after the rounds.
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    std::uint32_t x[16];
    decode(x, block, BlockSize);

    // Round 1
    FF(a, b, c, d, x[0], S11, 0xd76aa478);
    FF(d, a, b, c, x[1], S12, 0xe8c7b756);
    FF(c, d, a, b, x[2], S13, 0x242070db);
    FF(b, c, d, a, x[3], S14, 0xc1bdceee);
    FF(a, b, c, d, x[4], S11, 0xf57c0faf);
    FF(d, a, b, c, x[5], S12, 0x4787c62a);
    FF(c, d, a, b, x[6], S13, 0xa8304613);
    FF(b, c, d, a, x[7], S14, 0xfd469501);
    FF(a, b, c, d, x[8], S11, 0x698098d8);
    FF(d, a, b, c, x[9], S12, 0x8b44f7af);
    FF(c, d, a, b, x[10], S13, 0xffff5bb1);
    FF(b, c, d, a, x[11], S14, 0x895cd7be);
    FF(a, b, c, d, x[12], S11, 0x6b901122);
    FF(d, a, b, c, x[13], S12, 0xfd987193);
    FF(c, d, a, b, x[14], S13, 0xa679438e);
    FF(b, c, d, a, x[15], S14, 0x49b40821);

    // Round 2
    GG(a, b, c, d, x[1], S21, 0xf61e2562);
    // Round 2 moves five words on each time, modulo 16: 1, 6, 11, then 16 wraps to 0.
    GG(d, a, b, c, x[6], S22, 0xc040b340);
    GG(c, d, a, b, x[11], S23, 0x265e5a51);
    GG(b, c, d, a, x[0], S24, 0xe9b6c7aa);
    GG(a, b, c, d, x[5], S21, 0xd62f105d);
    GG(d, a, b, c, x[10], S22, 0x02441453);
    GG(c, d, a, b, x[15], S23, 0xd8a1e681);
    GG(b, c, d, a, x[4], S24, 0xe7d3fbc8);
    GG(a, b, c, d, x[9], S21, 0x21e1cde6);
    GG(d, a, b, c, x[14], S22, 0xc33707d6);
    GG(c, d, a, b, x[3], S23, 0xf4d50d87);
    GG(b, c, d, a, x[8], S24, 0x455a14ed);
    GG(a, b, c, d, x[13], S21, 0xa9e3e905);
    GG(d, a, b, c, x[2], S22, 0xfcefa3f8);
    GG(c, d, a, b, x[7], S23, 0x676f02d9);
    GG(b, c, d, a, x[12], S24, 0x8d2a4c8a);

    // Round 3
    HH(a, b, c, d, x[5], S31, 0xfffa3942);
    // Round 3 moves three words on: 5, 8, 11, 14, then 17 wraps to 1.
    HH(d, a, b, c, x[8], S32, 0x8771f681);
    HH(c, d, a, b, x[11], S33, 0x6d9d6122);
    HH(b, c, d, a, x[14], S34, 0xfde5380c);
    HH(a, b, c, d, x[1], S31, 0xa4beea44);
    HH(d, a, b, c, x[4], S32, 0x4bdecfa9);
    HH(c, d, a, b, x[7], S33, 0xf6bb4b60);
    HH(b, c, d, a, x[10], S34, 0xbebfbc70);
    HH(a, b, c, d, x[13], S31, 0x289b7ec6);
    HH(d, a, b, c, x[0], S32, 0xeaa127fa);
    HH(c, d, a, b, x[3], S33, 0xd4ef3085);
    HH(b, c, d, a, x[6], S34, 0x04881d05);
    HH(a, b, c, d, x[9], S31, 0xd9d4d039);
    HH(d, a, b, c, x[12], S32, 0xe6db99e5);
    HH(c, d, a, b, x[15], S33, 0x1fa27cf8);
    HH(b, c, d, a, x[2], S34, 0xc4ac5665);

    // Round 4
    II(a, b, c, d, x[0], S41, 0xf4292244);
    // Round 4 moves seven words on: 0, 7, 14, then 21 wraps to 5.
    II(d, a, b, c, x[7], S42, 0x432aff97);
    II(c, d, a, b, x[14], S43, 0xab9423a7);
    II(b, c, d, a, x[5], S44, 0xfc93a039);
    II(a, b, c, d, x[12], S41, 0x655b59c3);
    II(d, a, b, c, x[3], S42, 0x8f0ccc92);
    II(c, d, a, b, x[10], S43, 0xffeff47d);
    II(b, c, d, a, x[1], S44, 0x85845dd1);
    II(a, b, c, d, x[8], S41, 0x6fa87e4f);
    II(d, a, b, c, x[15], S42, 0xfe2ce6e0);
    II(c, d, a, b, x[6], S43, 0xa3014314);
    II(b, c, d, a, x[13], S44, 0x4e0811a1);
    II(a, b, c, d, x[4], S41, 0xf7537e82);
    II(d, a, b, c, x[11], S42, 0xbd3af235);
    II(c, d, a, b, x[2], S43, 0x2ad7d2bb);
    II(b, c, d, a, x[9], S44, 0xeb86d391);

    // Adding to the previous state chains the blocks; the sums wrap modulo 2^32, as the algorithm
    // requires.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;

    // The block may hold password bytes.
    std::memset(x, 0, sizeof x);
}

void MD5::update(const unsigned char *input, size_type length)
{
    if (m_finalized || length == 0)
        return;

    // Bytes already waiting in the buffer, taken before the count grows. The low word suffices,
    // because the high word stands for whole blocks only.
    size_type index = (m_count[0] / 8) % BlockSize;

    const std::uint32_t bits = length << 3;
    m_count[0] += bits;
    // An unsigned sum smaller than what was added has wrapped, so one is carried into the high
    // word.
    if (m_count[0] < bits)
        ++m_count[1];
    // Adds the three bits that the shift by 3 pushed out: 0x40000000 bytes give 0 in the low word
    // and 2 here.
    m_count[1] += length >> 29;

    const size_type firstPart = BlockSize - index;
    size_type i = 0;
    // With 10 bytes waiting and 130 given, 54 complete the buffer, the next 64 are transformed
    // straight from the input, and the last 12 are kept.
    if (length >= firstPart) {
        std::memcpy(&m_buffer[index], input, firstPart);
        transform(m_buffer);
        for (i = firstPart; i + BlockSize <= length; i += BlockSize)
            transform(&input[i]);
        index = 0;
    }
    std::memcpy(&m_buffer[index], &input[i], length - i);
}

void MD5::update(const char *input, size_type length)
{
    update(reinterpret_cast<const unsigned char *>(input), length);
}

MD5 &MD5::finalize()
{
    if (m_finalized)
        return *this;

    static const std::uint8_t padding[BlockSize] = {0x80};

    std::uint8_t bitCount[8];
    // The length must be saved before padding, because update counts the padding bytes too.
    encode(bitCount, m_count, 8);

    const size_type index = (m_count[0] / 8) % BlockSize;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. An index of 3 gets 53; an
    // index of 60 gets 60, spilling into another block. At least one byte is always added, at most
    // 64.
    const size_type padLength = index < 56 ? 56 - index : 120 - index;
    update(padding, padLength);
    update(bitCount, 8);

    encode(m_digest, m_state, 16);

    std::memset(m_buffer, 0, sizeof m_buffer);
    m_count[0] = 0;
    m_count[1] = 0;
    // Set only now, since the two updates above would otherwise be ignored.
    m_finalized = true;
    return *this;
}

std::string MD5::hexdigest() const
{
    if (!m_finalized)
        return std::string();

    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High half first, so the byte 0x0a gives "0a".
        text[2 * i] = digits[m_digest[i] >> 4];
        text[2 * i + 1] = digits[m_digest[i] & 0x0f];
    }
    return text;
}

std::ostream &operator<<(std::ostream &out, const MD5 &md5)
{
    return out << md5.hexdigest();
}

std::string md5(const std::string &text)
{
    return MD5(text).hexdigest();
}
