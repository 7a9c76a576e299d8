/*
 * Round-trips byte strings through a_base64 and de_base64, then checks that wrong padding,
 * whitespace and characters outside the standard alphabet are refused.
 */
#include <gtest/gtest.h>

#include "nucleo/base64.h"

using namespace quorvia;

TEST(Base64, IdaYVuelta) {
    std::string todos;
    for (int i = 0; i < 256; ++i) todos.push_back(static_cast<char>(i));
    for (const std::string& bytes :
         {std::string(), std::string("a"), std::string("ab"), std::string("abc"), todos}) {
        const auto texto = a_base64(bytes);
        const auto vuelta = de_base64(texto);
        ASSERT_TRUE(vuelta) << texto;
        EXPECT_EQ(std::string(vuelta->begin(), vuelta->end()), bytes);
    }
    // The explicit length 4 keeps the leading NUL, which would otherwise end the string before its
    // first byte.
    EXPECT_EQ(a_base64(std::string("\x00\xff\na", 4)), "AP8KYQ==");
}

TEST(Base64, SoloElEstandarConSuRelleno) {
    for (const char* malo :
         {"AP8KYQ=", "AP8KYQ", "AP8K YQ==", "AP8K\nYQ==", "AP-_", "A===", "====", "AP8KYQ==x", "é"})
        EXPECT_FALSE(de_base64(malo)) << malo;
}
