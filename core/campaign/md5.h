#pragma once
#include "kelvor2_export.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace KELVOR {

/** Tells `User::setLoginInfos` whether the password it receives is already the digest
 *  (stored as given) or the clear password (its `hashMD5` is stored). */
enum class MD5Hashed { Hashed = 0, NotHashed = 1 };

} // namespace KELVOR

/** RFC 1321 message digest over bytes. Feed bytes with `update`, then `finalize`; the
 *  digest is read with `hexdigest`. Never fails. `update` after `finalize` is not
 *  meant to be called and leaves the digest as it was. */
class KELVOR2_EXPORT MD5
{
public:
    using size_type = std::uint32_t;

    /** Ready for input, not finalized. */
    MD5();
    /** Digests every byte of `text` at once; the object is finalized. */
    explicit MD5(const std::string &text);

    void update(const unsigned char *input, size_type length);
    void update(const char *input, size_type length);
    /** Completes the digest; a second call does nothing. Returns this object. */
    MD5 &finalize();
    /** 32 lower-case hexadecimal digits, or an empty string before `finalize`. */
    std::string hexdigest() const;

private:
    static constexpr size_type BlockSize = 64;

    void init();
    void transform(const std::uint8_t block[BlockSize]);
    static void decode(std::uint32_t output[], const std::uint8_t input[], size_type length);
    static void encode(std::uint8_t output[], const std::uint32_t input[], size_type length);

    bool m_finalized;
    std::uint8_t m_buffer[BlockSize];
    std::uint32_t m_count[2]; // number of input bits, low word first
    std::uint32_t m_state[4];
    std::uint8_t m_digest[16];
};

/** Writes the object's `hexdigest()`. */
KELVOR2_EXPORT std::ostream &operator<<(std::ostream &out, const MD5 &md5);

/** The 32 lower-case hexadecimal digits of the MD5 digest of the bytes of `text`. */
KELVOR2_EXPORT std::string md5(const std::string &text);
