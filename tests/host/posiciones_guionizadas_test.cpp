/*
 * Checks the parser that turns a semicolon-separated script into a list of positions and errors,
 * kept in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/posiciones_guionizadas.h"

using namespace quorvia;

TEST(PosicionesGuionizadas, FixesYErroresEnOrden) {
    const auto leidas = leer_posiciones_guionizadas("40.4237,-3.6751,50;error;40.5,-3.7,8;1,2,NaN;0,0,0");
    ASSERT_TRUE(leidas);
    ASSERT_EQ(leidas->size(), 5u);
    EXPECT_DOUBLE_EQ((*leidas)[0].latitud, 40.4237);
    EXPECT_DOUBLE_EQ((*leidas)[0].longitud, -3.6751);
    EXPECT_DOUBLE_EQ((*leidas)[0].precision, 50);
    EXPECT_TRUE((*leidas)[1].error);
    EXPECT_DOUBLE_EQ((*leidas)[2].precision, 8);
    EXPECT_TRUE(std::isnan((*leidas)[3].precision));
    EXPECT_FALSE((*leidas)[4].error);
    // Empty text is a valid script with no steps, which is different from a failed parse.
    EXPECT_TRUE(leer_posiciones_guionizadas("")->empty());
}

TEST(PosicionesGuionizadas, UnaEntradaIlegibleLoAnulaTodo) {
    // One bad entry rejects the whole script, including stray blanks, a fourth number or an empty
    // entry.
    for (const char* malo : {"40.1,-3.2", "40.1,-3.2,x", "a,b,c", "1,2,3;;", "1,2,3,4", "fallo", " 1,2,3"})
        EXPECT_FALSE(leer_posiciones_guionizadas(malo)) << malo;
}
