#version 440

// A surface's content cut to its shape: each pixel of the content's layer times the share of the
// pixel that lies inside the outline (its coverage). The outline is measured as a signed distance
// in item units (negative inside): a rectangle with a radius per corner (rounded or beveled), or
// an ellipse centred in the box. `pixel` is the size of one device pixel in item units; over that
// width the coverage falls from 1 to 0 (anti-aliasing); 0 cuts hard at the pixel centres.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 boxSize; // the box, in item units
    vec4 radii;   // top-left, top-right, bottom-right, bottom-left
    vec2 ellipseSize; // the ellipse's width and height
    float kind;   // 0 rounded, 1 beveled, 2 ellipse
    float pixel;
};

layout(binding = 1) uniform sampler2D source;

// The radius of the corner nearest to p (p measured from the centre, y downwards).
float cornerRadius(vec2 p)
{
    if (p.x < 0.0)
        return p.y < 0.0 ? radii.x : radii.w;
    return p.y < 0.0 ? radii.y : radii.z;
}

float roundedDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

float beveledDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p);
    float box = max(q.x - halfSize.x, q.y - halfSize.y);
    // The bevel: the line through the two points r away from the corner along its edges.
    float cut = (q.x + q.y - (halfSize.x + halfSize.y - r)) * 0.70710678;
    return max(box, cut);
}

float ellipseDistance(vec2 p, vec2 radius)
{
    if (radius.x <= 0.0 || radius.y <= 0.0)
        return 1.0;
    // A first-order estimate: the implicit function over the length of its gradient.
    float k0 = length(p / radius);
    float k1 = length(p / (radius * radius));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(radius.x, radius.y);
}

void main()
{
    vec2 p = qt_TexCoord0 * boxSize - boxSize * 0.5;
    float d;
    if (kind > 1.5)
        d = ellipseDistance(p, ellipseSize * 0.5);
    else if (kind > 0.5)
        d = beveledDistance(p, boxSize * 0.5, cornerRadius(p));
    else
        d = roundedDistance(p, boxSize * 0.5, cornerRadius(p));
    float coverage = pixel > 0.0 ? clamp(0.5 - d / pixel, 0.0, 1.0) : (d <= 0.0 ? 1.0 : 0.0);
    fragColor = texture(source, qt_TexCoord0) * (coverage * qt_Opacity);
}
