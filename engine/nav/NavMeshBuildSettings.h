// NavMeshBuildSettings: how a scene's walkable geometry becomes a nav mesh. A plain record,
// authored on the scene's NavMeshSurface; the defaults suit a human-sized soldier.
#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace eng {

struct NavMeshBuildSettings {
  float AgentRadius = 0.4f;    // metres kept clear of walls and obstacles
  float AgentHeight = 1.8f;    // metres of headroom an agent needs
  float AgentMaxClimb = 0.4f;  // metres of step an agent walks up
  float AgentMaxSlope = 45.f;  // degrees
  // Voxel size. Finer cells follow edges closer but cost build time roughly with 1/cell²
  // (a 200 m level on four threads: about 24 ms at 0.4, 43 ms at 0.3).
  float CellSize = 0.4f;
  float CellHeight = 0.2f;
  float MinRegionArea = 8.f;  // m²; islands smaller than this are dropped
  float MaxEdgeLength = 12.f;
  float DetailSampleDistance = 6.f;  // in cells (1 or more) between height samples
  // Watershed makes well-shaped polygons and good paths. Monotone builds in about two
  // thirds of the time, but its long thin polygons mislead the search into detours.
  enum class PartitionKind { Watershed = 0, Monotone = 1 };
  PartitionKind Partition = PartitionKind::Watershed;
  float TileSize = 32.f;    // metres; levels are built tile by tile
  int MaxBuildThreads = 4;  // tiles are built on up to this many threads
  int MaxAgents = 128;  // per scene; agents past this stay off the crowd and hold still

  void Describe(Fields& f) {
    f.Field("agentRadius", AgentRadius);
    f.Field("agentHeight", AgentHeight);
    f.Field("agentMaxClimb", AgentMaxClimb);
    f.Field("agentMaxSlope", AgentMaxSlope);
    f.Field("cellSize", CellSize);
    f.Field("cellHeight", CellHeight);
    f.Field("minRegionArea", MinRegionArea);
    f.Field("maxEdgeLength", MaxEdgeLength);
    f.Field("detailSampleDistance", DetailSampleDistance);
    f.Field("partition", Partition);
    f.Field("tileSize", TileSize);
    f.Field("maxBuildThreads", MaxBuildThreads);
    f.Field("maxAgents", MaxAgents);
  }
};

// What one build did, for logs and budgets.
struct NavMeshBuildStats {
  bool Ok = false;
  float Milliseconds = 0.f;
  int Triangles = 0;  // walkable-geometry triangles fed in
  int Obstacles = 0;
  int Polygons = 0;   // in the finished mesh
  size_t Bytes = 0;   // size of the finished mesh data
  std::string Error;
};

}  // namespace eng
