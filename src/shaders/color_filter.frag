#version 440

// A color filter over a layer: every pixel of the layer (the destination) is combined with one
// color (the source) by a blend mode. Colors are premultiplied, as the layer's texture is.
// `mode` is the index of the mode in the BlendMode enum (utils/image_enums.h):
//  0 clear  1 src  2 dst  3 srcOver  4 dstOver  5 srcIn  6 dstIn  7 srcOut  8 dstOut
//  9 srcATop  10 dstATop  11 xor  12 plus  13 modulate  14 screen  15 overlay  16 darken
//  17 lighten  18 colorDodge  19 colorBurn  20 hardLight  21 softLight  22 difference
//  23 exclusion  24 multiply  25 hue  26 saturation  27 color  28 luminosity

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 filterColor; // premultiplied
    float mode;
};

layout(binding = 1) uniform sampler2D source;

// ---- separable blend functions on straight (not premultiplied) channels: s source, d backdrop

float screenOf(float s, float d)
{
    return s + d - s * d;
}

float hardLightOf(float s, float d)
{
    return s <= 0.5 ? d * 2.0 * s : screenOf(d, 2.0 * s - 1.0);
}

float colorDodgeOf(float s, float d)
{
    if (d <= 0.0)
        return 0.0;
    if (s >= 1.0)
        return 1.0;
    return min(1.0, d / (1.0 - s));
}

float colorBurnOf(float s, float d)
{
    if (d >= 1.0)
        return 1.0;
    if (s <= 0.0)
        return 0.0;
    return 1.0 - min(1.0, (1.0 - d) / s);
}

float softLightOf(float s, float d)
{
    if (s <= 0.5)
        return d - (1.0 - 2.0 * s) * d * (1.0 - d);
    float e = d <= 0.25 ? ((16.0 * d - 12.0) * d + 4.0) * d : sqrt(d);
    return d + (2.0 * s - 1.0) * (e - d);
}

vec3 separable(int m, vec3 s, vec3 d)
{
    if (m == 14)
        return s + d - s * d;
    if (m == 15)
        return vec3(hardLightOf(d.r, s.r), hardLightOf(d.g, s.g), hardLightOf(d.b, s.b));
    if (m == 16)
        return min(s, d);
    if (m == 17)
        return max(s, d);
    if (m == 18)
        return vec3(colorDodgeOf(s.r, d.r), colorDodgeOf(s.g, d.g), colorDodgeOf(s.b, d.b));
    if (m == 19)
        return vec3(colorBurnOf(s.r, d.r), colorBurnOf(s.g, d.g), colorBurnOf(s.b, d.b));
    if (m == 20)
        return vec3(hardLightOf(s.r, d.r), hardLightOf(s.g, d.g), hardLightOf(s.b, d.b));
    if (m == 21)
        return vec3(softLightOf(s.r, d.r), softLightOf(s.g, d.g), softLightOf(s.b, d.b));
    if (m == 22)
        return abs(s - d);
    if (m == 23)
        return s + d - 2.0 * s * d;
    return s * d; // multiply
}

// ---- non-separable (hue, saturation, color, luminosity)

float lumOf(vec3 c)
{
    return dot(c, vec3(0.3, 0.59, 0.11));
}

vec3 clipColor(vec3 c)
{
    float l = lumOf(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0 && l > n)
        c = l + (c - l) * l / (l - n);
    if (x > 1.0 && x > l)
        c = l + (c - l) * (1.0 - l) / (x - l);
    return c;
}

vec3 setLum(vec3 c, float l)
{
    return clipColor(c + (l - lumOf(c)));
}

float satOf(vec3 c)
{
    return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b);
}

vec3 setSat(vec3 c, float s)
{
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}

vec3 nonSeparable(int m, vec3 s, vec3 d)
{
    if (m == 25)
        return setLum(setSat(s, satOf(d)), lumOf(d));
    if (m == 26)
        return setLum(setSat(d, satOf(s)), lumOf(d));
    if (m == 27)
        return setLum(s, lumOf(d));
    return setLum(d, lumOf(s)); // luminosity
}

vec3 unpremultiply(vec4 c)
{
    return c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
}

vec4 blend(int m, vec4 s, vec4 d)
{
    float sa = s.a;
    float da = d.a;
    // Porter-Duff: s * fs + d * fd.
    if (m <= 11) {
        float fs = 0.0;
        float fd = 0.0;
        if (m == 1 || m == 3)
            fs = 1.0;
        else if (m == 4 || m == 7 || m == 10 || m == 11)
            fs = 1.0 - da;
        else if (m == 5 || m == 9)
            fs = da;
        if (m == 2 || m == 4)
            fd = 1.0;
        else if (m == 3 || m == 8 || m == 9 || m == 11)
            fd = 1.0 - sa;
        else if (m == 6 || m == 10)
            fd = sa;
        return s * fs + d * fd;
    }
    if (m == 12)
        return min(s + d, vec4(1.0));
    if (m == 13)
        return s * d;
    // The blend modes: where both are present the blend of the two colors, elsewhere whichever
    // is there.
    vec3 cs = unpremultiply(s);
    vec3 cd = unpremultiply(d);
    vec3 b = m >= 25 ? nonSeparable(m, cs, cd) : separable(m, cs, cd);
    vec3 rgb = s.rgb * (1.0 - da) + d.rgb * (1.0 - sa) + sa * da * clamp(b, 0.0, 1.0);
    return vec4(rgb, sa + da - sa * da);
}

void main()
{
    vec4 d = texture(source, qt_TexCoord0);
    fragColor = blend(int(mode + 0.5), filterColor, d) * qt_Opacity;
}
