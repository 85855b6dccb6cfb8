// Gives the resource library a translation unit of its own.
namespace tamvel { int resourcesAnchor = 0; }
