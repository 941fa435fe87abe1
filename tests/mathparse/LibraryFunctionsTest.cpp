// The C library's functions behind the formula language give the same
// shown digits on every platform Квалон is built for: each row holds what
// the formula gives with glibc on x86-64, its bits and its text. A text that
// differs fails; bits that differ without reaching a shown digit are only
// reported (a line "last bit differs" in the output), so that a cross run
// says which functions round differently there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "mathparse/MathParse.h"
#include "runtime/Core.h"

namespace kv {
namespace {

// Serves formulas that read no arguments. It reports zero arguments and a previous result of 0,
// and every kind of read returns a default ArgumentRead. None of the table's formulas names an
// argument.
class NoArguments : public ArgumentSource {
 public:
  int32_t ArgumentCount() const override { return 0; }
  double PreviousResult() const override { return 0; }
  ArgumentRead PlainArgument(int32_t) override { return {}; }
  ArgumentRead ArrayItem(int32_t, double) override { return {}; }
  ArgumentRead MatrixItem(int32_t, int32_t, int32_t) override { return {}; }
  ArgumentRead FunctionValue(int32_t, double) override { return {}; }
};

// One expected result: the formula, the angle factor it is evaluated with, the bit pattern glibc
// on x86-64 gives for it, and the text RealToText must make of it.
struct LibraryRow {
  const char* formula;
  // Passed as EvaluateFormula's second argument. 1.0 means radians and kDegreeFactor means
  // degrees, and the difference report labels the latter "(degrees)". For example, sin(100) is
  // expected as -0.506365641109759 with 1.0 and as 0.984807753012208 with kDegreeFactor.
  double angle;
  // Compared with the raw IEEE bits of the result. A mismatch here is only printed and never fails
  // the test.
  uint64_t bits;
  // Must equal RealToText of the result exactly, and this is the check that fails. The texts carry
  // at most 15 significant digits with trailing zeros dropped, so sqrt(2) becomes
  // "1.4142135623731". They are written positionally even for tiny and huge values, as in
  // sin(1e-5) and exp(100), whose 15 digits are followed by zeros.
  const char* text;
};

// The radian rows try the same twelve arguments on each one-argument function, except that exp, sh
// and ch skip 273.15. Then sin, cos and tg repeat the twelve in degrees. The last rows cover
// powers, inverse functions and two-argument functions, and they fix the argument order: atan(1,
// 3) is expected as 0.321750554396642, the angle whose tangent is 1/3, and log(2, 10) as
// 3.32192809488736, the base-2 logarithm of 10. Neighbouring rows show one bit reaching the text:
// 2^0.5 and sqrt(2) end in ...CC and ...CD and are shown as "1.41421356237309" and
// "1.4142135623731".
const LibraryRow kLibraryRows[] = {
      {"sin(0.1)", 1.0, 0x3FB98EAECB8BCB2Cu, "0.0998334166468282"},
      {"sin(0.7)", 1.0, 0x3FE49D6E694619B9u, "0.644217687237691"},
      {"sin(1)", 1.0, 0x3FEAED548F090CEEu, "0.841470984807897"},
      {"sin(1.3)", 1.0, 0x3FEED577F9C51E4Bu, "0.963558185417193"},
      {"sin(2)", 1.0, 0x3FED18F6EAD1B446u, "0.909297426825682"},
      {"sin(3)", 1.0, 0x3FC210386DB6D55Bu, "0.141120008059867"},
      {"sin(5.5)", 1.0, 0xBFE693C94E0AB057u, "-0.705540325570392"},
      {"sin(12.345)", 1.0, 0xBFCC1AC577229B1Eu, "-0.219566996737933"},
      {"sin(100)", 1.0, 0xBFE03425B78C4DB8u, "-0.506365641109759"},
      {"sin(0.001)", 1.0, 0x3F50624DA5218A62u, "0.000999999833333342"},
      {"sin(273.15)", 1.0, 0x3FC579489AF2DF1Bu, "0.167763782175592"},
      {"sin(1e-5)", 1.0, 0x3EE4F8B588E1E8A2u, "0.00000999999999983333"},
      {"cos(0.1)", 1.0, 0x3FEFD712F9A817C1u, "0.995004165278026"},
      {"cos(0.7)", 1.0, 0x3FE87996529F9D92u, "0.764842187284488"},
      {"cos(1)", 1.0, 0x3FE14A280FB5068Cu, "0.54030230586814"},
      {"cos(1.3)", 1.0, 0x3FD11EB3682A4C5Fu, "0.267498828624587"},
      {"cos(2)", 1.0, 0xBFDAA22657537205u, "-0.416146836547142"},
      {"cos(3)", 1.0, 0xBFEFAE04BE85E5D2u, "-0.989992496600445"},
      {"cos(5.5)", 1.0, 0x3FE6AD6C3C07D448u, "0.70866977429126"},
      {"cos(12.345)", 1.0, 0x3FEF381816D49A3Au, "0.975597424116877"},
      {"cos(100)", 1.0, 0x3FEB981DBF665FDFu, "0.862318872287684"},
      {"cos(0.001)", 1.0, 0x3FEFFFFEF390876Cu, "0.999999500000042"},
      {"cos(273.15)", 1.0, 0xBFEF8BE5883A262Cu, "-0.985827222889559"},
      {"cos(1e-5)", 1.0, 0x3FEFFFFFFFF920C8u, "0.99999999995"},
      {"tg(0.1)", 1.0, 0x3FB9AF8877430B80u, "0.100334672085451"},
      {"tg(0.7)", 1.0, 0x3FEAF406C2FC78AFu, "0.84228838046308"},
      {"tg(1)", 1.0, 0x3FF8EB245CBEE3A6u, "1.5574077246549"},
      {"tg(1.3)", 1.0, 0x400CD11B1696E97Eu, "3.60210244796798"},
      {"tg(2)", 1.0, 0xC0017AF62E0950F8u, "-2.18503986326152"},
      {"tg(3)", 1.0, 0xBFC23EF71254B86Fu, "-0.142546543074278"},
      {"tg(5.5)", 1.0, 0xBFEFDBD31615B07Au, "-0.995584052213885"},
      {"tg(12.345)", 1.0, 0xBFCCCEBBDDB1C654u, "-0.225059016465411"},
      {"tg(100)", 1.0, 0xBFE2CA74D62B5D38u, "-0.587213915156929"},
      {"tg(0.001)", 1.0, 0x3F50624E2E91EBE4u, "0.00100000033333347"},
      {"tg(273.15)", 1.0, 0xBFC5C850C402A1B9u, "-0.170175643642563"},
      {"tg(1e-5)", 1.0, 0x3EE4F8B588E6698Eu, "0.0000100000000003333"},
      {"ctg(0.1)", 1.0, 0x4023EEEC049184B7u, "9.96664442325924"},
      {"ctg(0.7)", 1.0, 0x3FF2FEF14A96D5DAu, "1.18724183212668"},
      {"ctg(1)", 1.0, 0x3FE48C05D04E1CFDu, "0.642092615934331"},
      {"ctg(1.3)", 1.0, 0x3FD1C4746AB0213Au, "0.277615646541125"},
      {"ctg(2)", 1.0, 0xBFDD4A42E92FAA4Eu, "-0.457657554360286"},
      {"ctg(3)", 1.0, 0xC01C0F9E5D665E16u, "-7.01525255143453"},
      {"ctg(5.5)", 1.0, 0xBFF0122AFED3C278u, "-1.00443553487653"},
      {"ctg(12.345)", 1.0, 0xC011C5EAEDA43E67u, "-4.4432789927956"},
      {"ctg(100)", 1.0, 0xBFFB3F4FC136EFFEu, "-1.70295691942647"},
      {"ctg(0.001)", 1.0, 0x408F3FFF513CC11Cu, "999.999666666644"},
      {"ctg(273.15)", 1.0, 0xC017814FF5568213u, "-5.87628157940391"},
      {"ctg(1e-5)", 1.0, 0x40F869FFFFFC8137u, "99999.9999966667"},
      {"exp(0.1)", 1.0, 0x3FF1AEC7B35A00D4u, "1.10517091807565"},
      {"exp(0.7)", 1.0, 0x40001C2A61268987u, "2.01375270747048"},
      {"exp(1)", 1.0, 0x4005BF0A8B145769u, "2.71828182845905"},
      {"exp(1.3)", 1.0, 0x400D5AB83615F8B4u, "3.66929666761924"},
      {"exp(2)", 1.0, 0x401D8E64B8D4DDAEu, "7.38905609893065"},
      {"exp(3)", 1.0, 0x403415E5BF6FB106u, "20.0855369231877"},
      {"exp(5.5)", 1.0, 0x406E96244F21BBF6u, "244.69193226422"},
      {"exp(12.345)", 1.0, 0x410C0D80FFB740C4u, "229808.124861246"},
      {"exp(100)", 1.0, 0x48F3494A9B171BF5u, "26881171418161400000000000000000000000000000"},
      {"exp(0.001)", 1.0, 0x3FF0041919B7EE34u, "1.00100050016671"},
      {"exp(1e-5)", 1.0, 0x3FF0000A7C5E340Eu, "1.00001000005"},
      {"ln(0.1)", 1.0, 0xC0026BB1BBB55515u, "-2.30258509299405"},
      {"ln(0.7)", 1.0, 0xBFD6D3C324E13F4Du, "-0.356674943938732"},
      {"ln(1)", 1.0, 0x0000000000000000u, "0"},
      {"ln(1.3)", 1.0, 0x3FD0CA937BE1B9DCu, "0.262364264467491"},
      {"ln(2)", 1.0, 0x3FE62E42FEFA39EFu, "0.693147180559945"},
      {"ln(3)", 1.0, 0x3FF193EA7AAD030Au, "1.09861228866811"},
      {"ln(5.5)", 1.0, 0x3FFB46A5EF8151A0u, "1.70474809223843"},
      {"ln(12.345)", 1.0, 0x40041B236798645Fu, "2.51325112279714"},
      {"ln(100)", 1.0, 0x40126BB1BBB55515u, "4.60517018598809"},
      {"ln(0.001)", 1.0, 0xC01BA18A998FFFA0u, "-6.90775527898214"},
      {"ln(273.15)", 1.0, 0x401670A95EB0DC7Fu, "5.61002109484173"},
      {"ln(1e-5)", 1.0, 0xC027069E2AA2AA5Bu, "-11.5129254649702"},
      {"lg(0.1)", 1.0, 0xBFF0000000000000u, "-1"},
      {"lg(0.7)", 1.0, 0xBFC3D3D3D21CCF02u, "-0.154901959985743"},
      {"lg(1)", 1.0, 0x0000000000000000u, "0"},
      {"lg(1.3)", 1.0, 0x3FBD2B643BC124F4u, "0.113943352306837"},
      {"lg(2)", 1.0, 0x3FD34413509F79FFu, "0.301029995663981"},
      {"lg(3)", 1.0, 0x3FDE8927964FD5FDu, "0.477121254719662"},
      {"lg(5.5)", 1.0, 0x3FE7B10D1851CDDEu, "0.740362689494244"},
      {"lg(12.345)", 1.0, 0x3FF176BF5D9C1900u, "1.09149109426795"},
      {"lg(100)", 1.0, 0x4000000000000000u, "2"},
      {"lg(0.001)", 1.0, 0xC008000000000000u, "-3"},
      {"lg(273.15)", 1.0, 0x40037DBFEA36258Au, "2.4364012048506"},
      {"lg(1e-5)", 1.0, 0xC014000000000000u, "-5"},
      {"sh(0.1)", 1.0, 0x3FB9A487337B59B8u, "0.100166750019844"},
      {"sh(0.7)", 1.0, 0x3FE8465153D5BDBEu, "0.758583701839534"},
      {"sh(1)", 1.0, 0x3FF2CD9FC44EB982u, "1.1752011936438"},
      {"sh(1.3)", 1.0, 0x3FFB2C9310045C64u, "1.69838243729262"},
      {"sh(2)", 1.0, 0x400D03CF63B6E1A0u, "3.62686040784702"},
      {"sh(3)", 1.0, 0x40240926E70949AEu, "10.0178749274099"},
      {"sh(5.5)", 1.0, 0x405E9602D48D0661u, "122.343922746391"},
      {"sh(12.345)", 1.0, 0x40FC0D80FFB4F8B9u, "114904.062428447"},
      {"sh(100)", 1.0, 0x48E3494A9B171BF5u, "13440585709080700000000000000000000000000000"},
      {"sh(0.001)", 1.0, 0x3F50624E00C1CB00u, "0.00100000016666674"},
      {"sh(1e-5)", 1.0, 0x3EE4F8B588E40000u, "0.0000100000000000655"},
      {"ch(0.1)", 1.0, 0x3FF0147F40224B38u, "1.0050041680558"},
      {"ch(0.7)", 1.0, 0x3FF4152C1862342Fu, "1.25516900563094"},
      {"ch(1)", 1.0, 0x3FF8B07551D9F550u, "1.54308063481524"},
      {"ch(1.3)", 1.0, 0x3FFF88DD5C279504u, "1.97091423032663"},
      {"ch(2)", 1.0, 0x400E18FA0DF2D9BCu, "3.76219569108363"},
      {"ch(3)", 1.0, 0x402422A497D6185Eu, "10.0676619957778"},
      {"ch(5.5)", 1.0, 0x405E9645C9B6718Bu, "122.348009517829"},
      {"ch(12.345)", 1.0, 0x40FC0D80FFB988CFu, "114904.062432799"},
      {"ch(100)", 1.0, 0x48E3494A9B171BF5u, "13440585709080700000000000000000000000000000"},
      {"ch(0.001)", 1.0, 0x3FF000008637BDC1u, "1.00000050000004"},
      {"ch(1e-5)", 1.0, 0x3FF0000000036F9Cu, "1.00000000005"},
      {"th(0.1)", 1.0, 0x3FB983D7795F413Bu, "0.0996679946249558"},
      {"th(0.7)", 1.0, 0x3FE356FB17AF2E92u, "0.604367777117164"},
      {"th(1)", 1.0, 0x3FE85EFAB514F394u, "0.761594155955765"},
      {"th(1.3)", 1.0, 0x3FEB933C726E9B3Au, "0.861723159313306"},
      {"th(2)", 1.0, 0x3FEED9505E1BC3D4u, "0.964027580075817"},
      {"th(3)", 1.0, 0x3FEFD77D111A0B00u, "0.99505475368673"},
      {"th(5.5)", 1.0, 0x3FEFFFB9F2FC1E91u, "0.999966597156304"},
      {"th(12.345)", 1.0, 0x3FEFFFFFFFFACB8Eu, "0.99999999996213"},
      {"th(100)", 1.0, 0x3FF0000000000000u, "1"},
      {"th(0.001)", 1.0, 0x3F50624D77516D35u, "0.000999999666666818"},
      {"th(273.15)", 1.0, 0x3FF0000000000000u, "1"},
      {"th(1e-5)", 1.0, 0x3EE4F8B588E0113Bu, "0.0000099999999996289"},
      {"arctg(0.1)", 1.0, 0x3FB983E282E2CC4Du, "0.099668652491162"},
      {"arctg(0.7)", 1.0, 0x3FE38B112D7BD4AEu, "0.610725964389209"},
      {"arctg(1)", 1.0, 0x3FE921FB54442D18u, "0.785398163397448"},
      {"arctg(1.3)", 1.0, 0x3FED488143AD8C44u, "0.91510070055336"},
      {"arctg(2)", 1.0, 0x3FF1B6E192EBBE44u, "1.10714871779409"},
      {"arctg(3)", 1.0, 0x3FF3FC176B7A8560u, "1.24904577239825"},
      {"arctg(5.5)", 1.0, 0x3FF6414D44094C7Cu, "1.39094282700242"},
      {"arctg(12.345)", 1.0, 0x3FF7D6E90E64C944u, "1.48996835348642"},
      {"arctg(100)", 1.0, 0x3FF8F905EB2DEF22u, "1.56079666010823"},
      {"arctg(0.001)", 1.0, 0x3F50624D77516E16u, "0.000999999666666867"},
      {"arctg(273.15)", 1.0, 0x3FF912FC8490B51Au, "1.56713535102182"},
      {"arctg(1e-5)", 1.0, 0x3EE4F8B588E06854u, "0.00000999999999966667"},
      {"sqrt(0.1)", 1.0, 0x3FD43D136248490Fu, "0.316227766016838"},
      {"sqrt(0.7)", 1.0, 0x3FEAC5EB3F7AB2F8u, "0.836660026534076"},
      {"sqrt(1)", 1.0, 0x3FF0000000000000u, "1"},
      {"sqrt(1.3)", 1.0, 0x3FF23E2896280F23u, "1.14017542509914"},
      {"sqrt(2)", 1.0, 0x3FF6A09E667F3BCDu, "1.4142135623731"},
      {"sqrt(3)", 1.0, 0x3FFBB67AE8584CAAu, "1.73205080756888"},
      {"sqrt(5.5)", 1.0, 0x4002C2FC595456A7u, "2.34520787991171"},
      {"sqrt(12.345)", 1.0, 0x400C1BBD9867D89Du, "3.51354521815217"},
      {"sqrt(100)", 1.0, 0x4024000000000000u, "10"},
      {"sqrt(0.001)", 1.0, 0x3FA030DC4EA03A72u, "0.0316227766016838"},
      {"sqrt(273.15)", 1.0, 0x403086F9DEE936E9u, "16.5272502250072"},
      {"sqrt(1e-5)", 1.0, 0x3F69E7C6E43390B7u, "0.00316227766016838"},
      {"sin(0.1)", kDegreeFactor, 0x3F5C98701025EB1Fu, "0.00174532836589831"},
      {"sin(0.7)", kDegreeFactor, 0x3F89053A18573A19u, "0.0122170008352472"},
      {"sin(1)", kDegreeFactor, 0x3F91DF0B2B89DD1Eu, "0.0174524064372835"},
      {"sin(1.3)", kDegreeFactor, 0x3F973B592EEA0611u, "0.0226873335727814"},
      {"sin(2)", kDegreeFactor, 0x3FA1DE58C9F7DC27u, "0.034899496702501"},
      {"sin(3)", kDegreeFactor, 0x3FAACBC748EFC90Eu, "0.0523359562429438"},
      {"sin(5.5)", kDegreeFactor, 0x3FB88958E488ED58u, "0.095845752520224"},
      {"sin(12.345)", kDegreeFactor, 0x3FCB5DB903E1C950u, "0.213797690291879"},
      {"sin(100)", kDegreeFactor, 0x3FEF838B8C811C17u, "0.984807753012208"},
      {"sin(0.001)", kDegreeFactor, 0x3EF24D15211536DBu, "0.0000174532925190572"},
      {"sin(273.15)", kDegreeFactor, 0xBFEFF39F685ECDC3u, "-0.998489097450538"},
      {"sin(1e-5)", kDegreeFactor, 0x3E876CE7D8722E88u, "0.000000174532925199432"},
      {"cos(0.1)", kDegreeFactor, 0x3FEFFFFCCE4C8E64u, "0.999998476913288"},
      {"cos(0.7)", kDegreeFactor, 0x3FEFFF637D243C3Au, "0.999925369660452"},
      {"cos(1)", kDegreeFactor, 0x3FEFFEC097F5AF8Au, "0.999847695156391"},
      {"cos(1.3)", kDegreeFactor, 0x3FEFFDE4366EAD9Fu, "0.999742609322698"},
      {"cos(2)", kDegreeFactor, 0x3FEFFB0278BF0567u, "0.999390827019096"},
      {"cos(3)", kDegreeFactor, 0x3FEFF4C5ED12E61Du, "0.998629534754574"},
      {"cos(5.5)", kDegreeFactor, 0x3FEFDA4920D197A6u, "0.995396198367179"},
      {"cos(12.345)", kDegreeFactor, 0x3FEF429590FE535Eu, "0.976877959432936"},
      {"cos(100)", kDegreeFactor, 0xBFC63A1A7E0B7388u, "-0.17364817766693"},
      {"cos(0.001)", kDegreeFactor, 0x3FEFFFFFFFEB111Du, "0.999999999847691"},
      {"cos(273.15)", kDegreeFactor, 0x3FAC226E13443C84u, "0.0549501799124466"},
      {"cos(1e-5)", kDegreeFactor, 0x3FEFFFFFFFFFFF77u, "0.999999999999985"},
      {"tg(0.1)", kDegreeFactor, 0x3F5C9872EADA7B64u, "0.0017453310241888"},
      {"tg(0.7)", kDegreeFactor, 0x3F8905B47A7A147Eu, "0.0122179126622177"},
      {"tg(1)", kDegreeFactor, 0x3F91DFBD9410A422u, "0.0174550649282176"},
      {"tg(1.3)", kDegreeFactor, 0x3F973CE12ABA9BCCu, "0.0226931745843578"},
      {"tg(2)", kDegreeFactor, 0x3FA1E12295D61FC2u, "0.0349207694917477"},
      {"tg(3)", kDegreeFactor, 0x3FAAD53144273E73u, "0.0524077792830412"},
      {"tg(5.5)", kDegreeFactor, 0x3FB8A66628F8AD6Au, "0.0962890481975386"},
      {"tg(12.345)", kDegreeFactor, 0x3FCC038B1E7856CEu, "0.218858137014357"},
      {"tg(100)", kDegreeFactor, 0xC016AF648056A138u, "-5.67128181961771"},
      {"tg(0.001)", kDegreeFactor, 0x3EF24D1521212FA7u, "0.0000174532925217155"},
      {"tg(273.15)", kDegreeFactor, 0xC0322BB9FCF0B239u, "-18.1708067023885"},
      {"tg(1e-5)", kDegreeFactor, 0x3E876CE7D8722EECu, "0.000000174532925199435"},
      {"2^0.5", 1.0, 0x3FF6A09E667F3BCCu, "1.41421356237309"},
      {"10^0.3", 1.0, 0x3FFFEC982D5BB8B1u, "1.99526231496888"},
      {"1.07^12.5", 1.0, 0x4002A331F05B2E64u, "2.32968509462607"},
      {"3^(1/3)", 1.0, 0x3FF7137449123EF6u, "1.44224957030741"},
      {"arcsin(0.3)", 1.0, 0x3FD380159E14F6FFu, "0.304692654015398"},
      {"arccos(0.3)", 1.0, 0x3FF441F5ECBEEF58u, "1.2661036727795"},
      {"atan(1, 3)", 1.0, 0x3FD4978FA3269EE1u, "0.321750554396642"},
      {"atan(-2, 0.5)", 1.0, 0xBFF5368C951E9CFDu, "-1.32581766366803"},
      {"log(2, 10)", 1.0, 0x400A934F0979A371u, "3.32192809488736"},
      {"log(3, 7.5)", 1.0, 0x3FFD583E46F53A47u, "1.83404376714647"},
      {"arcsh(2)", 1.0, 0x3FF719218313D087u, "1.44363547517881"},
      {"arcch(2)", 1.0, 0x3FF5124271980434u, "1.31695789692482"},
      {"arcth(0.5)", 1.0, 0x3FE193EA7AAD030Au, "0.549306144334055"},
      {"arccth(3)", 1.0, 0x3FD62E42FEFA39EFu, "0.346573590279973"},
      {"arcctg(0.4)", 1.0, 0x3FF30B6D796A4DA8u, "1.19028994968253"},
      {"exp(-7.25)", 1.0, 0x3F47455FE323FAFDu, "0.000710174388842549"},
      {"ln(0.05)", 1.0, 0xC007F7427B73E392u, "-2.99573227355399"},
      {"(5/9)*(451-32)", 1.0, 0x406D18E38E38E38Fu, "232.777777777778"},
      {"100^0.25", 1.0, 0x40094C583ADA5B53u, "3.16227766016838"},
      {"9.81^2.5", 1.0, 0x4072D6B99B8EACCFu, "301.42031436665"},
};

// Every row goes through the formula front end with no arguments. A formula that reports an error
// stops the test at once. A wrong text is recorded and the loop goes on. Differing bits only add a
// line to standard output.
TEST(FormulaLibrary, SameShownDigitsAsOnX8664Glibc) {
  NoArguments source;
  int differentBits = 0;
  // Rows are visited in table order, so the printed "last bit differs" lines follow the table.
  for (const auto& row : kLibraryRows) {
    // Each formula is handed to EvaluateFormula with a '\x01' byte appended; the rows keep only
    // the visible formula.
    const std::string text = std::string(row.formula) + '\x01';
    const FormulaOutcome o = EvaluateFormula(text, row.angle, source);
    // ASSERT_EQ returns from the test body, so rows after the first erroneous one are not
    // evaluated. The formula is streamed so the failure names it.
    ASSERT_EQ(o.error, FormulaErrorKind::None) << row.formula;
    // EXPECT_EQ lets the loop continue after a wrong text, so one run lists every formula whose
    // shown digits differ.
    EXPECT_EQ(RealToText(o.value), row.text) << row.formula;
    uint64_t bits;
    // memcpy copies the double's object representation into a same-sized integer without breaking
    // aliasing rules. Comparing the doubles with == would not tell +0.0 from -0.0.
    std::memcpy(&bits, &o.value, sizeof bits);
    if (bits != row.bits) {
      // The suffix appears for any angle other than 1.0, so only the kDegreeFactor rows are
      // marked.
      std::cout << "last bit differs: " << row.formula << (row.angle == 1.0 ? "" : " (degrees)") << '\n';
      ++differentBits;
    }
  }
  // Printed even when no row differs, so every run reports its count. std::size gives the table's
  // row count at compile time.
  std::cout << differentBits << " of " << std::size(kLibraryRows) << " formula results differ in bits\n";
}

}  // namespace
}  // namespace kv
