#include "engine/gl/MeshCache.h"

#include "engine/gl/MeshData.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace Engine
{
namespace
{

bool UsesSegments(const std::string& shape)
{
    return shape != "Box" && shape != "Plane" && shape != "HexagonPrism";
}

std::unique_ptr<GlMesh> Upload(const MeshData& data)
{
    auto mesh = std::make_unique<GlMesh>();
    glGenVertexArrays(1, &mesh->vertexArray);
    glBindVertexArray(mesh->vertexArray);
    glGenBuffers(1, &mesh->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The per-instance attributes point into the renderer's instance buffer at draw time.
    for (GLuint location = 3; location <= 9; ++location)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    mesh->indexCount = static_cast<int>(data.indices.size());
    return mesh;
}

} // namespace

std::size_t MeshCache::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<std::string>()(key.shape);
    for (float f : {key.size.x, key.size.y, key.size.z})
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = h * 1000003u ^ bits;
    }
    return h * 31u ^ static_cast<std::size_t>(key.segments);
}

MeshCache::~MeshCache()
{
    for (const auto& [key, mesh] : meshes)
    {
        if (mesh)
        {
            glDeleteVertexArrays(1, &mesh->vertexArray);
            glDeleteBuffers(1, &mesh->vertexBuffer);
            glDeleteBuffers(1, &mesh->indexBuffer);
        }
    }
}

const GlMesh* MeshCache::Get(const MeshDesc& asked)
{
    const MeshDesc desc = WithDetailForSize(asked);
    Key key{desc.shape, desc.size, UsesSegments(desc.shape) ? desc.segments : 0};
    if (const auto it = meshes.find(key); it != meshes.end())
    {
        return it->second.get();
    }
    std::unique_ptr<GlMesh> mesh;
    try
    {
        mesh = Upload(BuildMesh(desc));
    }
    catch (const std::exception& e)
    {
        spdlog::error("{}; it is not drawn", e.what());
    }
    const GlMesh* result = mesh.get();
    meshes.emplace(std::move(key), std::move(mesh));
    return result;
}

} // namespace Engine
